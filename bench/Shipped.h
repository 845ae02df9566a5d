// The shipped working directory the benchmarks read, and its demo target.
#pragma once

#include <fstream>
#include <string>

namespace shipped {

inline const std::string Workdir = VELMORA_WORKDIR;

// The first white-space separated word of a file: a structure's or a
// target's sequence.
inline std::string FirstWord(const std::string& file) {
    std::ifstream in(file);
    std::string word;
    in >> word;
    return word;
}

inline std::string DemoTarget() { return FirstWord(Workdir + "/Demo/input.txt"); }

}  // namespace shipped
