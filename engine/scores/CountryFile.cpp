// SPDX-License-Identifier: GPL-3.0-or-later

#include "CountryFile.h"

#include "LogFile.h"
#include "Utf8Path.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <span>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

namespace {

// Only spaces and tabs count as blank, so a carriage return stays unless the caller has removed
// it. Text that is all blank gives an empty view; otherwise the result points into the caller's
// bytes.
std::string_view Trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Lower-case letters are left out on purpose of the set: one ends the alias in ReadAlias, is then
// no opening mark for ReadOverrides, and so the token is refused.
bool IsCallCharacter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '/';
}

// The text quoted in a message, cut short (at a character's start) when it is long.
std::string Quoted(std::string_view text) {
    constexpr std::size_t Shown = 40;
    std::string quoted = "'";
    if (text.size() > Shown) {
        std::size_t end = Shown;
        // Bytes of the form 10xxxxxx continue a UTF-8 character, so the cut moves back until it
        // stands before a character's first byte. The limit is in bytes, and the text is longer
        // than it here, so text[end] exists.
        while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) {
            --end;
        }
        quoted += text.substr(0, end);
        quoted += "…";
    } else {
        quoted += text;
    }
    return quoted + "'";
}

// The whole trimmed text must be the number: "14" passes, "14x" and an empty text do not.
// std::from_chars takes no leading plus, so one is dropped first.
template <class TNumber> bool ReadNumber(std::string_view text, TNumber& number) {
    text = Trimmed(text);
    if (!text.empty() && text[0] == '+') {
        text.remove_prefix(1);
    }
    const char* end = text.data() + text.size();
    const auto [stop, failure] = std::from_chars(text.data(), end, number);
    return !text.empty() && failure == std::errc() && stop == end;
}

// The zone may be written even when it is out of range, so callers use it only after a true
// result.
bool ReadZone(std::string_view text, int highest, int& zone) {
    return ReadNumber(text, zone) && zone >= 1 && zone <= highest;
}

// The code must be in capitals to be known, and is stored in lower case: "EU" gives 'e', 'u'. The
// continent is untouched when the text is refused.
bool ReadContinent(std::string_view text, std::array<char, 2>& continent) {
    static constexpr std::array<std::string_view, 7> known = {"AF", "AN", "AS", "EU",
                                                              "NA", "OC", "SA"};
    text = Trimmed(text);
    if (std::find(known.begin(), known.end(), text) == known.end()) {
        return false;
    }
    continent = {Lower(text[0]), Lower(text[1])};
    return true;
}

// Both comparisons are false for a NaN, which std::from_chars can read into a double, so it is
// refused like a number beyond the limit.
bool ReadInRange(std::string_view text, double limit, double& value) {
    return ReadNumber(text, value) && value >= -limit && value <= limit;
}

// Reads the file line by line as a machine of two states: a country's line of eight fields adds an
// entity and sets InList, and the lines after it are its aliases until a semicolon clears InList.
// Each alias refers to the entity added last, so the order of lines matters. The first error
// throws, and no partial table is returned.
class TCountryFileReader {
public:
    explicit TCountryFileReader(const std::filesystem::path& path) : Path(path) {}

    // Good for one call per reader, since the collected vectors are moved into the table at the
    // end.
    TCountryTable Read(std::string_view bytes) {
        while (!bytes.empty()) {
            const std::size_t end = std::min(bytes.find('\n'), bytes.size());
            std::string_view line = bytes.substr(0, end);
            // The last line may lack a line end; the minimum then keeps the removal within the
            // bytes that are left.
            bytes.remove_prefix(std::min(end + 1, bytes.size()));
            ++LineNumber;
            if (!line.empty() && line.back() == '\r') {
                line.remove_suffix(1);
            }
            // Blank lines are skipped in either state, but after being counted, so that the line
            // numbers in messages match the file.
            if (Trimmed(line).empty()) {
                continue;
            }
            if (InList) {
                ReadAliasLine(line);
            } else {
                ReadEntityLine(line);
            }
        }
        if (InList) {
            FailUnended();
        }
        if (Entities.empty()) {
            throw TCountryFileError(
                "Plik krajów " + PathToUtf8(Path) + " nie zawiera żadnego kraju.", Path, 0);
        }
        return TCountryTable(std::move(Entities), std::move(ExactCalls), std::move(Prefixes));
    }

private:
    [[noreturn]] void Fail(const std::string& what) const {
        throw TCountryFileError(what + " w pliku krajów " + PathToUtf8(Path) + ", wiersz " +
                                    std::to_string(LineNumber) + ".",
                                Path, LineNumber);
    }

    // Needs at least one entity for back(); InList guarantees it, being set only after an entity
    // is added.
    [[noreturn]] void FailUnended() const {
        Fail("Brak średnika po prefiksach kraju " + Quoted(Entities.back().Name));
    }

    void ReadEntityLine(std::string_view line) {
        std::array<std::string_view, 8> fields;
        // Each field ends at its own colon, the eighth too, so after the loop only blanks may be
        // left on the line.
        for (std::string_view& field : fields) {
            const std::size_t colon = line.find(':');
            if (colon == std::string_view::npos) {
                Fail("Wiersz nie jest wierszem kraju (osiem pól, każde zakończone dwukropkiem)");
            }
            field = Trimmed(line.substr(0, colon));
            line.remove_prefix(colon + 1);
        }
        if (!Trimmed(line).empty()) {
            Fail("Tekst za polami kraju " + Quoted(Trimmed(line)));
        }
        TCountryEntity entity;
        entity.Name = fields[0];
        if (!ReadZone(fields[1], 40, entity.CqZone)) {
            Fail("Zła strefa CQ " + Quoted(fields[1]));
        }
        if (!ReadZone(fields[2], 90, entity.ItuZone)) {
            Fail("Zła strefa ITU " + Quoted(fields[2]));
        }
        if (!ReadContinent(fields[3], entity.Continent)) {
            Fail("Zły kontynent " + Quoted(fields[3]));
        }
        ReadPlace(fields[4], fields[5], entity.Latitude, entity.Longitude);
        ReadUtcOffset(fields[6], entity.UtcOffset);
        std::string_view prefix = fields[7];
        // A leading asterisk sets the flag and is no part of the prefix: "*IG9" gives WaeOnly and
        // the country "ig9". A lone "*" leaves an empty prefix, which is refused below.
        entity.WaeOnly = !prefix.empty() && prefix[0] == '*';
        prefix.remove_prefix(entity.WaeOnly ? 1 : 0);
        if (prefix.empty() || entity.Name.empty()) {
            Fail("Kraj bez nazwy lub prefiksu");
        }
        entity.Country.resize(prefix.size());
        std::transform(prefix.begin(), prefix.end(), entity.Country.begin(), Lower);
        Entities.push_back(std::move(entity));
        InList = true;
    }

    // Serves both the country's line and an alias's override. Bad values throw from here with
    // their own message. A longitude of "-18.67" in the file becomes 18.67, east being positive in
    // the table.
    void ReadPlace(std::string_view latitude, std::string_view longitude, double& north,
                   double& east) const {
        if (!ReadInRange(latitude, 90, north)) {
            Fail("Zła szerokość geograficzna " + Quoted(latitude));
        }
        if (!ReadInRange(longitude, 180, east)) {
            Fail("Zła długość geograficzna " + Quoted(longitude));
        }
        // The file counts longitudes westwards.
        east = -east;
    }

    // A file value of "-1.0" becomes 1.0, a local time one hour ahead of UTC.
    void ReadUtcOffset(std::string_view text, double& ahead) const {
        if (!ReadInRange(text, 24, ahead)) {
            Fail("Zła różnica czasu " + Quoted(text));
        }
        // The file gives the hours to add to the local time for UTC.
        ahead = -ahead;
    }

    void ReadAliasLine(std::string_view line) {
        // No valid alias or override holds a colon, so one here means that the next country began
        // before this list ended. Checking it first makes the message name the unfinished country
        // and not a bad prefix.
        if (line.find(':') != std::string_view::npos) {
            FailUnended();
        }
        const std::size_t semicolon = line.find(';');
        if (semicolon != std::string_view::npos) {
            if (!Trimmed(line.substr(semicolon + 1)).empty()) {
                Fail("Tekst za średnikiem " + Quoted(Trimmed(line.substr(semicolon + 1))));
            }
            line = line.substr(0, semicolon);
            // The aliases before the semicolon are still read below; the state changes only for
            // the next line.
            InList = false;
        }
        while (!line.empty()) {
            const std::size_t comma = std::min(line.find(','), line.size());
            const std::string_view token = Trimmed(line.substr(0, comma));
            line.remove_prefix(std::min(comma + 1, line.size()));
            // A comma at the end of a line, where the list goes on in the next one, can leave an
            // empty token.
            if (!token.empty()) {
                ReadAlias(token);
            }
        }
    }

    // Splits a token into its call characters and its overrides: "SP9(15)[28]" stops at index 3,
    // giving the text "SP9" and leaving "(15)[28]" to ReadOverrides. A leading "=" is skipped and
    // sends the alias to the exact calls.
    void ReadAlias(std::string_view token) {
        const bool exact = token[0] == '=';
        std::size_t end = exact ? 1 : 0;
        while (end < token.size() && IsCallCharacter(token[end])) {
            ++end;
        }
        TCountryAlias alias;
        alias.Text = token.substr(exact ? 1 : 0, end - (exact ? 1 : 0));
        alias.Entity = static_cast<std::uint32_t>(Entities.size() - 1);
        if (alias.Text.empty() || !ReadOverrides(token.substr(end), alias)) {
            Fail("Zły prefiks " + Quoted(token));
        }
        (exact ? ExactCalls : Prefixes).push_back(std::move(alias));
    }

    // The overrides after an alias, each a value between its two marks; false when they are not.
    bool ReadOverrides(std::string_view text, TCountryAlias& alias) const {
        while (!text.empty()) {
            static constexpr std::string_view opening = "([<{~";
            static constexpr std::string_view closing = ")]>}~";
            // The mark's position selects its closing mark and the case in ReadOverride, so the
            // two strings and the switch must keep the same order.
            const std::size_t kind = opening.find(text[0]);
            if (kind == std::string_view::npos) {
                return false;
            }
            // The search starts after the opening mark because "~" both opens and closes; from 0
            // it would find itself.
            const std::size_t close = text.find(closing[kind], 1);
            if (close == std::string_view::npos) {
                return false;
            }
            const std::string_view value = text.substr(1, close - 1);
            text.remove_prefix(close + 1);
            if (!ReadOverride(kind, value, alias)) {
                return false;
            }
        }
        return true;
    }

    // A bad zone, continent or place without a slash returns false, and ReadAlias then quotes the
    // whole token. A bad coordinate or UTC offset throws at once, quoting just that value. An
    // override given twice keeps the later value.
    bool ReadOverride(std::size_t kind, std::string_view value, TCountryAlias& alias) const {
        int zone = 0;
        switch (kind) {
        case 0:
            if (!ReadZone(value, 40, zone)) {
                return false;
            }
            alias.CqZone = static_cast<std::uint8_t>(zone);
            return true;
        case 1:
            if (!ReadZone(value, 90, zone)) {
                return false;
            }
            alias.ItuZone = static_cast<std::uint8_t>(zone);
            return true;
        case 2: {
            const std::size_t slash = value.find('/');
            if (slash == std::string_view::npos) {
                return false;
            }
            ReadPlace(value.substr(0, slash), value.substr(slash + 1), alias.Latitude,
                      alias.Longitude);
            // Zero is a valid latitude and longitude, so the numbers alone could not tell whether
            // a place was given.
            alias.HasPlace = true;
            return true;
        }
        case 3:
            return ReadContinent(value, alias.Continent);
        default:
            ReadUtcOffset(value, alias.UtcOffset);
            alias.HasUtcOffset = true;
            return true;
        }
    }

    // A reference, so the path must outlive the reader; errors take their own copy of it.
    const std::filesystem::path& Path;
    std::size_t LineNumber = 0;
    bool InList = false;
    std::vector<TCountryEntity> Entities;
    std::vector<TCountryAlias> ExactCalls;
    std::vector<TCountryAlias> Prefixes;
};

} // namespace

TCountryFileError::TCountryFileError(const std::string& message, std::filesystem::path path,
                                     std::size_t line)
    : std::runtime_error(message), FailedPath(std::move(path)), FailedLine(line) {}

TCountryTable ParseCountryTable(std::string_view bytes, const std::filesystem::path& path) {
    return TCountryFileReader(path).Read(bytes);
}

TCountryTable ReadCountryTable(const std::filesystem::path& path) {
    TLogFile file(path);
    std::string bytes;
    constexpr std::size_t Chunk = std::size_t{64} * 1024;
    for (;;) {
        const std::size_t filled = bytes.size();
        bytes.resize(filled + Chunk);
        const std::size_t count = file.Read(std::span<char>(bytes.data() + filled, Chunk));
        bytes.resize(filled + count);
        // Checked after each chunk, so an oversized file is given up at most one chunk past the
        // limit and not read whole. A file of exactly the limit passes.
        if (bytes.size() > CountryFileLimit) {
            throw TCountryFileError("Plik krajów " + PathToUtf8(path) +
                                        " jest większy niż 16 MiB: to nie plik krajów.",
                                    path, 0);
        }
        // A short read is taken as the end of the file: 130 KiB comes as 64, 64 and 2. A size that
        // is a multiple of the chunk needs one more read, which gives 0.
        if (count < Chunk) {
            return ParseCountryTable(bytes, path);
        }
    }
}
