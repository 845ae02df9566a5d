#include "FuzzSupport.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace fs = std::filesystem;

namespace fuzz {

namespace {

std::string MakeScratch() {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/velmora-fuzz-XXXXXX";
    if (!mkdtemp(pattern.data())) Fail("cannot create a scratch folder under " + pattern);
    return pattern;
}

void RemoveScratch() {
    std::error_code ignored;
    fs::remove_all(Scratch(), ignored);
}

}  // namespace

const std::string& Scratch() {
    // Never destroyed: the exit handler that removes the folder needs it.
    static const std::string* folder = [] {
        auto* made = new std::string(MakeScratch());
        std::atexit(RemoveScratch);
        return made;
    }();
    return *folder;
}

std::string ScratchFile(const std::string& name) { return Scratch() + "/" + name; }

void WriteFile(const std::string& path, const std::string& bytes) {
    const fs::path p(path);
    if (p.has_parent_path()) fs::create_directories(p.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) Fail("cannot write " + path);
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

InScratch::InScratch() : previous_(open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
    if (previous_ < 0 || chdir(Scratch().c_str()) != 0) Fail("cannot enter " + Scratch());
}

InScratch::~InScratch() {
    if (fchdir(previous_) != 0) std::abort();
    close(previous_);
}

std::string Text(const uint8_t* data, size_t size) { return std::string(reinterpret_cast<const char*>(data), size); }

std::vector<std::string> Split(const std::string& input, char separator, size_t parts) {
    std::vector<std::string> pieces(parts);
    size_t start = 0;
    for (size_t i = 0; i < parts; ++i) {
        const size_t end = i + 1 < parts ? input.find(separator, start) : std::string::npos;
        if (end == std::string::npos) {
            pieces[i] = input.substr(start);
            break;
        }
        pieces[i] = input.substr(start, end - start);
        start = end + 1;
    }
    return pieces;
}

void Fail(const std::string& what) {
    std::fprintf(stderr, "fuzz invariant broken: %s\n", what.c_str());
    std::abort();
}

}  // namespace fuzz
