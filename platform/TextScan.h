// Reading white-space separated items the way a text stream's >> does: a
// number ends at the first character that cannot continue it ("1.5-2.0" is
// two numbers), and once a read has failed every later read fails too.
// Locale-free.
#pragma once

#include <string>

namespace platform {

class TokenReader {
public:
    explicit TokenReader(std::string text) : text_(std::move(text)) {}

    bool ReadWord(std::string& word);
    bool ReadInt(int& value);
    bool ReadFloat(float& value);
    bool ReadDouble(double& value);
    bool Failed() const { return failed_; }

private:
    bool SkipBlanks();
    template <class T> bool ReadReal(T& value);

    std::string text_;
    size_t pos_ = 0;
    bool failed_ = false;
};

}  // namespace platform
