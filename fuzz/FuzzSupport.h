// What every fuzz target shares: a scratch folder of its own for the files a
// reader is handed, and a way to run a reader with that folder as the working
// directory (the program's fixed names, ".\blast\bpoutput.txt", are relative).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace fuzz {

// Created under TMPDIR on first use, removed when the process exits normally.
const std::string& Scratch();
std::string ScratchFile(const std::string& name);

// Replaces a file (creating its folders) with exactly these bytes.
void WriteFile(const std::string& path, const std::string& bytes);
std::string ReadFile(const std::string& path);

// The working directory is the scratch folder while the object lives. The
// fuzz scripts give libFuzzer absolute paths, which stay right meanwhile.
class InScratch {
public:
    InScratch();
    ~InScratch();
    InScratch(const InScratch&) = delete;
    InScratch& operator=(const InScratch&) = delete;

private:
    int previous_;
};

std::string Text(const uint8_t* data, size_t size);

// The input cut at each `separator` into at most `parts` pieces; missing
// pieces are empty.
std::vector<std::string> Split(const std::string& input, char separator, size_t parts);

// Stops the run with a message: an invariant of a reader does not hold.
[[noreturn]] void Fail(const std::string& what);
inline void Check(bool holds, const std::string& what) {
    if (!holds) Fail(what);
}

}  // namespace fuzz
