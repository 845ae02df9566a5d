// A fresh folder per test, removed afterwards, and the shipped working
// directory's location. Tests never write into the tracked working directory.
#pragma once

#include <string>

namespace testsupport {

class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& Path() const { return path_; }
    std::string File(const std::string& name) const { return path_ + "/" + name; }
    void Write(const std::string& name, const std::string& content) const;
    std::string Read(const std::string& name) const;
    void MakeFolder(const std::string& name) const;

private:
    std::string path_;
};

// Changes the working directory for the lifetime of the object.
class WorkingDirectory {
public:
    explicit WorkingDirectory(const std::string& path);
    ~WorkingDirectory();

private:
    std::string previous_;
};

std::string SourceDir();
std::string ShippedWorkdir();  // <source>/workdir
// Copies the shipped working directory into `target` (which must exist).
void CopyShippedWorkdir(const std::string& target);

}  // namespace testsupport
