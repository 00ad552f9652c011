// Writing finished files below the output root.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// Writes bytes to root/relativePath, creating folders as needed; throws
// std::runtime_error naming the file when anything fails.
void writeOutputFile(const std::filesystem::path& root, const std::string& relativePath,
                     const std::vector<std::uint8_t>& bytes);

std::vector<std::uint8_t> readOutputFile(const std::filesystem::path& root,
                                         const std::string& relativePath);
