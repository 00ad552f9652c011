#include "support/temp_dir.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

TempDir::TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "layerfold-test-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        std::perror("mkdtemp");
        std::abort();
    }
    root = pattern;
}

TempDir::~TempDir() {
    std::error_code ignored;
    std::filesystem::remove_all(root, ignored);
}

std::string TempDir::write(const std::string& relativePath, const std::string& bytes) const {
    const std::filesystem::path file = std::filesystem::path(root) / relativePath;
    std::filesystem::create_directories(file.parent_path());
    std::FILE* out = std::fopen(file.c_str(), "wb");
    if (!out || std::fwrite(bytes.data(), 1, bytes.size(), out) != bytes.size()) {
        std::perror("write fixture");
        std::abort();
    }
    std::fclose(out);
    return file.string();
}

void TempDir::copyShippedData() const {
    // The tests run in the repository root, beside data/.
    const std::filesystem::path target = std::filesystem::path(root) / "data";
    std::filesystem::copy("data", target, std::filesystem::copy_options::recursive);
    std::filesystem::remove(target / "init.txt");
}

void TempDir::remove(const std::string& relativePath) const {
    std::filesystem::remove(std::filesystem::path(root) / relativePath);
}

WorkingDirectory::WorkingDirectory(const std::string& path) : previous(std::filesystem::current_path().string()) {
    std::filesystem::current_path(path);
}

WorkingDirectory::~WorkingDirectory() { std::filesystem::current_path(previous); }
