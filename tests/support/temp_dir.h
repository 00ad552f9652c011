// A temporary folder for one test, removed with everything in it afterwards.
#pragma once

#include <string>

class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& path() const { return root; }
    // Writes `bytes` to a file under the folder, creating its parent folders.
    std::string write(const std::string& relativePath, const std::string& bytes) const;
    // Copies the repository's data/ folder in, without its start-up file.
    void copyShippedData() const;
    void remove(const std::string& relativePath) const;

private:
    std::string root;
};

// Changes the working directory for the lifetime of the object.
class WorkingDirectory {
public:
    explicit WorkingDirectory(const std::string& path);
    ~WorkingDirectory();
    WorkingDirectory(const WorkingDirectory&) = delete;
    WorkingDirectory& operator=(const WorkingDirectory&) = delete;

private:
    std::string previous;
};
