// SPDX-License-Identifier: GPL-3.0-or-later

#include "PngFile.h"

#include <zlib.h>

#include <array>
#include <cstdint>
#include <fstream>
#include <string>
#include <string_view>

namespace {

// Most significant byte first, as PNG stores its integers: 800 (0x320) becomes 00 00 03 20.
void AppendNumber(std::string& bytes, std::uint32_t number) {
    for (int shift = 24; shift >= 0; shift -= 8) {
        bytes.push_back(static_cast<char>((number >> shift) & 0xFF));
    }
}

// A chunk: its length, type, data and the CRC of type and data.
void AppendChunk(std::string& png, std::string_view type, std::string_view data) {
    AppendNumber(png, static_cast<std::uint32_t>(data.size()));
    // Joined so that one crc32 call covers both; the length above counts the data alone, 0 for
    // IEND.
    std::string typed(type);
    typed += data;
    png += typed;
    AppendNumber(png,
                 static_cast<std::uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(typed.data()),
                                                  static_cast<uInt>(typed.size()))));
}

} // namespace

// The vector has to hold at least width * height * 3 bytes: rows are copied without checking its
// size.
bool WritePng(const std::filesystem::path& file, int width, int height,
              const std::vector<unsigned char>& rgb) {
    const auto rowBytes = static_cast<std::size_t>(width) * 3;
    // Each row starts with its filter, none.
    std::string raw;
    // For 100 x 50 pixels: 301 bytes a row with its filter byte, 15050 in all.
    raw.reserve((rowBytes + 1) * static_cast<std::size_t>(height));
    for (std::size_t row = 0; row < static_cast<std::size_t>(height); ++row) {
        raw.push_back('\0');
        raw.append(reinterpret_cast<const char*>(rgb.data() + row * rowBytes), rowBytes);
    }
    // The worst-case size goes in; compress2 replaces it with the size really used, and the resize
    // below cuts the unused tail off before it can reach IDAT.
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    std::string packed(packedSize, '\0');
    if (compress2(reinterpret_cast<Bytef*>(packed.data()), &packedSize,
                  reinterpret_cast<const Bytef*>(raw.data()), static_cast<uLong>(raw.size()),
                  Z_BEST_COMPRESSION) != Z_OK) {
        return false;
    }
    packed.resize(packedSize);

    std::string header;
    AppendNumber(header, static_cast<std::uint32_t>(width));
    AppendNumber(header, static_cast<std::uint32_t>(height));
    // 8 bits a channel, true colour, the standard compression, filters and no interlace.
    header += std::string{'\x08', '\x02', '\0', '\0', '\0'};
    std::string png = "\x89PNG\r\n\x1a\n";
    AppendChunk(png, "IHDR", header);
    AppendChunk(png, "IDAT", packed);
    AppendChunk(png, "IEND", {});
    // Binary, or Windows would write each \n byte as \r\n and spoil the file.
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(png.data(), static_cast<std::streamsize>(png.size()));
    // Flushed first, so that a failed open, write or flush all show in the result.
    return static_cast<bool>(out.flush());
}
