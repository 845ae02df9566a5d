// What a seeded run leaves, reduced to digests that tests can hold: every
// call the run makes on its page as one line each, and files as bytes.
#pragma once

#include "engine/Runpage.h"

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>

namespace rundigest {

class PageLog : public TRunPage {
public:
    void SetBar(TPageBar bar, int min, int max, int position) override {
        Text += "bar " + std::to_string(static_cast<int>(bar)) + " " + std::to_string(min) + " " + std::to_string(max) +
                " " + std::to_string(position) + "\n";
    }
    void SetText(TPageEdit edit, const std::string& text) override {
        Text += "text " + std::to_string(static_cast<int>(edit)) + " " + text + "\n";
    }
    void AppendLine(TPageMemo memo, const std::string& line) override {
        Text += "line " + std::to_string(static_cast<int>(memo)) + " " + line + "\n";
    }
    void SetMemoText(TPageMemo memo, const std::string& text) override {
        Text += "memo " + std::to_string(static_cast<int>(memo)) + " " + text + "\n";
    }
    std::string Text;
};

inline std::uint64_t Fnv1a(const std::string& bytes) {
    std::uint64_t hash = 14695981039346656037ull;
    for (const unsigned char c : bytes) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    return hash;
}

// The file's bytes; empty when it does not open.
inline std::string FileBytes(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

}  // namespace rundigest
