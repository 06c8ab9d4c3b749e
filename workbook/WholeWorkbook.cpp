// SPDX-License-Identifier: GPL-3.0-or-later

#include "WholeWorkbook.h"

#include "Utf8Path.h"

#include <unzip.h>

#include <array>
#include <memory>
#include <string>
#include <string_view>

namespace {

constexpr std::string_view SheetClose = "</worksheet>";

// Reads the zip's current part to its end: whether it is all there, its checksum right; tail keeps
// its last bytes.
bool ReadWholePart(unzFile zip, std::uint64_t size, std::string& tail) {
    if (unzOpenCurrentFile(zip) != UNZ_OK) {
        return false;
    }
    std::array<char, std::size_t{64} * 1024> buffer{};
    std::uint64_t read = 0;
    int count = 0;
    while ((count = unzReadCurrentFile(zip, buffer.data(), buffer.size())) > 0) {
        read += static_cast<std::uint64_t>(count);
        tail.append(buffer.data(), static_cast<std::size_t>(count));
        if (tail.size() > SheetClose.size()) {
            tail.erase(0, tail.size() - SheetClose.size());
        }
    }
    // Closing checks the checksum of a part read to its end.
    const bool closed = unzCloseCurrentFile(zip) == UNZ_OK;
    return count == 0 && closed && read == size;
}

} // namespace

bool IsWholeWorkbook(const std::filesystem::path& file, std::size_t sheets) {
    const std::unique_ptr<void, int (*)(unzFile)> zip(unzOpen64(PathToUtf8(file).c_str()),
                                                      &unzClose);
    if (zip == nullptr) {
        return false;
    }
    std::size_t closedSheets = 0;
    int status = unzGoToFirstFile(zip.get());
    for (; status == UNZ_OK; status = unzGoToNextFile(zip.get())) {
        unz_file_info64 info{};
        std::array<char, 256> name{};
        if (unzGetCurrentFileInfo64(zip.get(), &info, name.data(), name.size(), nullptr, 0, nullptr,
                                    0) != UNZ_OK) {
            return false;
        }
        std::string tail;
        if (!ReadWholePart(zip.get(), info.uncompressed_size, tail)) {
            return false;
        }
        const std::string_view part = name.data();
        if (part.starts_with("xl/worksheets/sheet") && part.ends_with(".xml")) {
            if (tail != SheetClose) {
                return false;
            }
            ++closedSheets;
        }
    }
    return status == UNZ_END_OF_LIST_OF_FILE && closedSheets == sheets;
}
