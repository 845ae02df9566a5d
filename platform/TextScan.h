// Reading white-space separated items the way a text stream's >> does: a
// number ends at the first character that cannot continue it ("1.5-2.0" is
// two numbers), and once a read has failed every later read fails too.
// Locale-free.
#pragma once

#include <cstdio>
#include <string>

namespace platform {

class TokenReader {
public:
    explicit TokenReader(std::string text) : text_(std::move(text)) {}
    // Reads the file as it goes, holding one block and one item at a time:
    // an item longer than longestItem fails the read (and TooLong says so)
    // without being held. The file stays the caller's.
    TokenReader(std::FILE* file, size_t longestItem) : file_(file), longest_(longestItem) {}

    bool ReadWord(std::string& word);
    bool ReadInt(int& value);
    bool ReadFloat(float& value);
    bool ReadDouble(double& value);
    bool Failed() const { return failed_; }
    bool TooLong() const { return tooLong_; }

private:
    bool SkipBlanks();
    // The end of the item at pos_, with all of it in text_; npos when it is too long.
    size_t ItemEnd();
    bool Refill();
    template <class T> bool ReadReal(T& value);

    std::string text_;
    size_t pos_ = 0;
    bool failed_ = false;
    std::FILE* file_ = nullptr;
    size_t longest_ = std::string::npos;
    bool tooLong_ = false;
};

}  // namespace platform
