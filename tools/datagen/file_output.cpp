/*
 * Moves whole files between memory and a folder tree, turning stream and folder errors into
 * exceptions that carry the path. Both functions join root and relative path the same way, so a
 * file written by one can be read back by the other.
 */
#include "file_output.h"

#include <fstream>
#include <iterator>
#include <stdexcept>
#include <system_error>

void writeOutputFile(const std::filesystem::path& root, const std::string& relativePath,
                     const std::vector<std::uint8_t>& bytes) {
    const std::filesystem::path path = root / relativePath;
    std::error_code error;
    std::filesystem::create_directories(path.parent_path(), error);
    if (error) {
        throw std::runtime_error("cannot create folder " + path.parent_path().string() + ": " +
                                 error.message());
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    // Closing flushes buffered data, so the check below also catches errors that appear only then,
    // besides a failed open or write.
    out.close();
    if (!out) {
        throw std::runtime_error("cannot write " + path.string());
    }
}

std::vector<std::uint8_t> readOutputFile(const std::filesystem::path& root,
                                         const std::string& relativePath) {
    const std::filesystem::path path = root / relativePath;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw std::runtime_error("cannot read back " + path.string());
    }
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
