// Little- and big-endian integer packing for the binary file formats.
#pragma once

#include <cstdint>
#include <vector>

// Grows a byte vector at its end, with the wider writes built from single-byte ones, so the result
// does not depend on the machine's own byte order. Values are cut to the width written, and
// bytes() returns a reference that lives no longer than the writer.
class ByteWriter {
public:
    void u8(std::uint32_t v) { bytes_.push_back(static_cast<std::uint8_t>(v)); }
    void u16le(std::uint32_t v) {
        u8(v & 0xFFu);
        u8((v >> 8) & 0xFFu);
    }
    void u32le(std::uint32_t v) {
        u16le(v & 0xFFFFu);
        u16le(v >> 16);
    }
    void u32be(std::uint32_t v) {
        u8(v >> 24);
        u8((v >> 16) & 0xFFu);
        u8((v >> 8) & 0xFFu);
        u8(v & 0xFFu);
    }
    void append(const std::vector<std::uint8_t>& more) {
        bytes_.insert(bytes_.end(), more.begin(), more.end());
    }

    std::size_t size() const { return bytes_.size(); }
    const std::vector<std::uint8_t>& bytes() const { return bytes_; }

private:
    std::vector<std::uint8_t> bytes_;
};
