// SPDX-License-Identifier: GPL-3.0-or-later

#include "WholeWorkbook.h"

#include "Utf8Path.h"

#include <unzip.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <memory>
#include <string>
#include <string_view>

namespace {

constexpr std::string_view SheetClose = "</worksheet>";
constexpr std::string_view SheetPrefix = "xl/worksheets/sheet";
constexpr std::string_view RowOpen = "<row r=\"";
constexpr std::string_view RowClose = "</row>";
// A row's number and its closing quote: a sheet has at most 1,048,576 rows.
constexpr std::size_t RowNumberSize = 8;

// Follows a sheet's XML as it is read, piece by piece: its rows' numbers and how many of them are
// closed. A value's "<" is written as "&lt;", so these tags are the sheet's own.
class TSheetRows {
public:
    void Read(std::string_view bytes) {
        Pending.append(bytes);
        Scan(RowOpen.size() + RowNumberSize);
    }

    // Whether the sheet, read to its end, held that many rows, numbered from 1, each closed.
    bool Whole(std::size_t rows) {
        Scan(0);
        return Numbered && Opened == rows && Closed == rows;
    }

private:
    // Looks at each tag that has this many bytes read from its "<"; the rest waits for more.
    void Scan(std::size_t needed) {
        std::size_t at = 0;
        for (; (at = Pending.find('<', at)) != std::string::npos; ++at) {
            const std::string_view tag = std::string_view(Pending).substr(at);
            if (tag.size() < needed) {
                break;
            }
            if (tag.starts_with(RowClose)) {
                ++Closed;
            } else if (tag.starts_with(RowOpen)) {
                const std::string_view digits = tag.substr(RowOpen.size());
                std::size_t number = 0;
                const auto [end, error] =
                    std::from_chars(digits.data(), digits.data() + digits.size(), number);
                Numbered = Numbered && error == std::errc() && number == Opened + 1 &&
                           end != digits.data() + digits.size() && *end == '"';
                ++Opened;
            }
        }
        Pending.erase(0, at == std::string::npos ? Pending.size() : at);
    }

    std::string Pending;
    std::size_t Opened = 0;
    std::size_t Closed = 0;
    bool Numbered = true;
};

// The sheet's place among the sheets (from 0) when the part is a sheet, else npos.
std::size_t SheetIndex(std::string_view part) {
    if (!part.starts_with(SheetPrefix) || !part.ends_with(".xml")) {
        return std::string_view::npos;
    }
    const std::string_view digits =
        part.substr(SheetPrefix.size(), part.size() - SheetPrefix.size() - 4);
    std::size_t number = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    if (error != std::errc() || end != digits.data() + digits.size() || number == 0) {
        return std::string_view::npos;
    }
    return number - 1;
}

// Reads the zip's current part to its end: whether it is all there, its checksum right; tail keeps
// its last bytes, and the rows of a sheet are followed.
bool ReadWholePart(unzFile zip, std::uint64_t size, std::string& tail, TSheetRows* rows) {
    if (unzOpenCurrentFile(zip) != UNZ_OK) {
        return false;
    }
    std::array<char, std::size_t{64} * 1024> buffer{};
    std::uint64_t read = 0;
    int count = 0;
    while ((count = unzReadCurrentFile(zip, buffer.data(), buffer.size())) > 0) {
        const std::string_view bytes(buffer.data(), static_cast<std::size_t>(count));
        read += bytes.size();
        if (rows != nullptr) {
            rows->Read(bytes);
        }
        tail.append(bytes);
        if (tail.size() > SheetClose.size()) {
            tail.erase(0, tail.size() - SheetClose.size());
        }
    }
    // Closing checks the checksum of a part read to its end.
    const bool closed = unzCloseCurrentFile(zip) == UNZ_OK;
    return count == 0 && closed && read == size;
}

} // namespace

bool IsWholeWorkbook(const std::filesystem::path& file, const std::vector<std::size_t>& sheetRows) {
    const std::unique_ptr<void, int (*)(unzFile)> zip(unzOpen64(PathToUtf8(file).c_str()),
                                                      &unzClose);
    if (zip == nullptr) {
        return false;
    }
    std::vector<bool> wholeSheets(sheetRows.size());
    int status = unzGoToFirstFile(zip.get());
    for (; status == UNZ_OK; status = unzGoToNextFile(zip.get())) {
        unz_file_info64 info{};
        std::array<char, 256> name{};
        if (unzGetCurrentFileInfo64(zip.get(), &info, name.data(), name.size(), nullptr, 0, nullptr,
                                    0) != UNZ_OK) {
            return false;
        }
        const std::size_t sheet = SheetIndex(name.data());
        const bool isSheet = sheet != std::string_view::npos;
        if (isSheet && (sheet >= sheetRows.size() || wholeSheets[sheet])) {
            return false;
        }
        TSheetRows rows;
        std::string tail;
        if (!ReadWholePart(zip.get(), info.uncompressed_size, tail, isSheet ? &rows : nullptr)) {
            return false;
        }
        if (isSheet) {
            if (tail != SheetClose || !rows.Whole(sheetRows[sheet])) {
                return false;
            }
            wholeSheets[sheet] = true;
        }
    }
    return status == UNZ_END_OF_LIST_OF_FILE && std::ranges::all_of(wholeSheets, std::identity());
}
