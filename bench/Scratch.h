// A working folder of a benchmark's own, in the temporary folder, current
// while the object lives and removed afterwards: the runs write "debug.txt"
// and "result.ccc" into the current folder.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>

class ScratchFolder {
public:
    ScratchFolder()
        : path_(std::filesystem::temp_directory_path() / ("velmora-bench-" + std::to_string(::getpid()))),
          previous_(std::filesystem::current_path()) {
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
        std::filesystem::current_path(path_);
    }
    ~ScratchFolder() {
        std::filesystem::current_path(previous_);
        std::filesystem::remove_all(path_);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_, previous_;
};
