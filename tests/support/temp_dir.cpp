/*
 * Gives a test a folder of its own and, if wanted, makes a folder the working directory, both
 * undone by destructors. The shipped data is copied from a relative path, so that copy has to
 * happen before the working directory changes. Where both objects are used, declare the folder
 * first: the directory is then restored before the folder is removed.
 */
#include "support/temp_dir.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>

TempDir::TempDir() {
    // A fresh name each time; create_directory fails when the name is taken.
    std::random_device randomBits;
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::filesystem::path candidate =
            std::filesystem::temp_directory_path() / ("layerfold-test-" + std::to_string(randomBits()));
        // With an error_code a failure comes back as false instead of an exception, so a taken
        // name leads to the next attempt.
        std::error_code error;
        if (std::filesystem::create_directory(candidate, error)) {
            root = candidate.string();
            return;
        }
    }
    std::fprintf(stderr, "no temporary folder could be made\n");
    std::abort();
}

TempDir::~TempDir() {
    std::error_code ignored;
    // An exception leaving a destructor would end the program, so a failed removal is ignored.
    std::filesystem::remove_all(root, ignored);
}

std::string TempDir::write(const std::string& relativePath, const std::string& bytes) const {
    const std::filesystem::path file = std::filesystem::path(root) / relativePath;
    std::filesystem::create_directories(file.parent_path());
    std::FILE* out = std::fopen(file.string().c_str(), "wb");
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

// The old directory is read in the initialiser, before the body changes it.
WorkingDirectory::WorkingDirectory(const std::string& path) : previous(std::filesystem::current_path().string()) {
    std::filesystem::current_path(path);
}

WorkingDirectory::~WorkingDirectory() { std::filesystem::current_path(previous); }
