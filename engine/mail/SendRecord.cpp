// SPDX-License-Identifier: GPL-3.0-or-later

#include "SendRecord.h"

#include "FileError.h"
#include "FileReasons.h"
#include "Platform.h"
#include "ReportMailing.h"
#include "Utf8Path.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <optional>
#include <system_error>
#include <vector>

namespace {

// Keeps an append-only text log of what became of each report's message, and answers what happened
// to a report last. The constructor splits existing lines with Fields, decodes them with Unescaped
// and EventOf, and fills Events, where a later line for the same report replaces the earlier one.
// Open must succeed before Add, which writes to Stream without checking it, while Last needs only
// the constructor. Add writes exactly the form the constructor accepts, so the two must change
// together.
constexpr std::string_view Heading =
    "# Zestawnik: raporty wysłane e-mailem. Ten plik chroni przed wysłaniem raportu dwa razy: "
    "nie zmieniaj go ani nie usuwaj.\n";

// A field with the bytes that would split the line or the field ("%", controls) as "%XX".
std::string Escaped(std::string_view text) {
    constexpr std::string_view hex = "0123456789ABCDEF";
    std::string escaped;
    for (const char c : text) {
        // Where char is signed, a UTF-8 byte from 0x80 up would be negative, count as below 0x20
        // and index hex out of range.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || c == '%') {
            // The high half comes first: a tab (0x09) becomes "%09" and "%" (0x25) becomes "%25".
            escaped += {'%', hex[byte >> 4], hex[byte & 0x0F]};
        } else {
            escaped += c;
        }
    }
    return escaped;
}

// The field as it was before Escaped; empty when it is no escaped field.
std::optional<std::string> Unescaped(std::string_view text) {
    std::string plain;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            plain += text[i];
            continue;
        }
        unsigned byte = 0;
        // Both digits must exist and both must be read: "%4" at the end is too short, and for
        // "%4G" from_chars stops after the 4.
        if (i + 3 > text.size() ||
            std::from_chars(text.data() + i + 1, text.data() + i + 3, byte, 16).ptr !=
                text.data() + i + 3) {
            return std::nullopt;
        }
        plain += static_cast<char>(byte);
        // With the loop's own ++i this passes all three characters of the escape.
        i += 2;
    }
    return plain;
}

// Empty fields are kept, so n tabs give n + 1 fields: "a", tab, tab, "b" gives "a", "" and "b".
// The views point into the line's bytes and must not outlive them.
std::vector<std::string_view> Fields(std::string_view line) {
    std::vector<std::string_view> fields;
    std::size_t start = 0;
    for (std::size_t tab = line.find('\t'); tab != std::string_view::npos;
         tab = line.find('\t', start)) {
        fields.push_back(line.substr(start, tab - start));
        start = tab + 1;
    }
    fields.push_back(line.substr(start));
    return fields;
}

std::optional<TRecordEvent> EventOf(std::string_view text) {
    if (text == "sent") {
        return TRecordEvent::Sent;
    }
    if (text == "failed") {
        return TRecordEvent::Failed;
    }
    // The Message-ID is checked only for its angle brackets and then dropped; it stays in the file
    // alone.
    if (text.starts_with("sending <") && text.ends_with('>')) {
        return TRecordEvent::Sending;
    }
    return std::nullopt;
}

} // namespace

std::uint64_t ReportHash(std::string_view bytes) {
    std::uint64_t hash = 0xcbf29ce484222325ULL;
    for (const char c : bytes) {
        // The cast keeps a signed char from spreading its sign into the upper bits, which would
        // change the hashes the record already holds.
        hash ^= static_cast<unsigned char>(c);
        hash *= 0x100000001b3ULL;
    }
    return hash;
}

std::string FileBytes(const std::filesystem::path& file) {
    std::FILE* stream = OpenFile(file, "rb");
    if (stream == nullptr) {
        throw TFileError("Nie można odczytać pliku", file, LastSystemError());
    }
    std::string bytes;
    std::array<char, 65536> buffer{};
    std::size_t read = 0;
    // fread gives 0 both at the end and on an error, so ferror decides afterwards whether the
    // bytes are complete.
    while ((read = std::fread(buffer.data(), 1, buffer.size(), stream)) > 0) {
        bytes.append(buffer.data(), read);
    }
    const bool failed = std::ferror(stream) != 0;
    // Taken before fclose, which may overwrite the system's last error.
    const std::error_code reason = LastSystemError();
    std::fclose(stream);
    if (failed) {
        throw TFileError("Nie można odczytać pliku", file, reason);
    }
    return bytes;
}

TSendRecord::TSendRecord(std::filesystem::path file) : File(std::move(file)) {
    std::error_code missing;
    if (!std::filesystem::exists(File, missing)) {
        return;
    }
    const std::string bytes = FileBytes(File);
    std::size_t start = 0;
    std::size_t number = 0;
    while (start < bytes.size()) {
        // A last line without a newline ends at the file's size; start then becomes size + 1 and
        // the loop ends.
        const std::size_t end = std::min(bytes.find('\n', start), bytes.size());
        const std::string_view line = std::string_view(bytes).substr(start, end - start);
        start = end + 1;
        // Skipped lines count too, so the number in the error matches the one an editor shows.
        ++number;
        if (line.empty() || line.starts_with('#')) {
            continue;
        }
        const std::vector<std::string_view> fields = Fields(line);
        std::uint64_t hash = 0;
        // The count of fields is tested first, so fields[2] is never read from a shorter line. The
        // hash must be exactly 16 hex digits.
        const bool hashRead =
            fields.size() == 4 && fields[2].size() == 16 &&
            std::from_chars(fields[2].data(), fields[2].data() + 16, hash, 16).ptr ==
                fields[2].data() + 16;
        const std::optional<std::string> report =
            fields.size() == 4 ? Unescaped(fields[1]) : std::nullopt;
        const std::optional<TRecordEvent> event =
            fields.size() == 4 ? EventOf(fields[3]) : std::nullopt;
        // One bad line refuses the whole record, also a last line cut short while being written,
        // since skipping it could hide a message already sent.
        if (!hashRead || !report || report->empty() || !event) {
            throw TSendError("Plik " + PathToUtf8(File) + " ma zły wiersz " +
                             std::to_string(number) +
                             ": to nie jest zapis wysłanych raportów. Nic nie wysłano; popraw "
                             "albo przenieś ten plik (bez niego raporty mogą pójść drugi raz).");
        }
        Events[*report] = {*event, hash};
    }
}

TSendRecord::~TSendRecord() {
    if (Stream != nullptr) {
        std::fclose(Stream);
    }
}

const TSendRecord::TLast* TSendRecord::Last(std::string_view report) const {
    // The map's transparent less<> finds a string_view without building a string. The pointer
    // stays valid while the record lives, but Add for the same report changes what it points to.
    const auto found = Events.find(report);
    return found == Events.end() ? nullptr : &found->second;
}

void TSendRecord::Open() {
    std::error_code missing;
    // Asked before opening, because append mode creates a missing file.
    const bool fresh = !std::filesystem::exists(File, missing);
    Stream = OpenFile(File, "ab");
    if (Stream == nullptr) {
        throw TFileError(CannotWriteFile, File, LastSystemError());
    }
    if (fresh && std::fwrite(Heading.data(), 1, Heading.size(), Stream) != Heading.size()) {
        throw TFileError(CannotWriteFile, File, LastSystemError());
    }
}

void TSendRecord::Add(std::string_view call, std::string_view report, std::uint64_t hash,
                      TRecordEvent event, std::string_view messageId) {
    std::array<char, 17> hex{};
    // Padded with zeros to the 16 digits the constructor demands: 0x1f is written as
    // "000000000000001f".
    std::snprintf(hex.data(), hex.size(), "%016llx", static_cast<unsigned long long>(hash));
    std::string line = Escaped(call) + '\t' + Escaped(report) + '\t' + hex.data() + '\t';
    switch (event) {
    case TRecordEvent::Sending:
        // The id must come with its angle brackets, or EventOf will not accept the line on the
        // next run.
        line += "sending " + std::string(messageId);
        break;
    case TRecordEvent::Sent:
        line += "sent";
        break;
    case TRecordEvent::Failed:
        line += "failed";
        break;
    }
    line += '\n';
    // fflush only hands the line to the system; FlushToDisk puts it on the disk. Events changes
    // after both, so a throw leaves it as it was.
    if (std::fwrite(line.data(), 1, line.size(), Stream) != line.size() ||
        std::fflush(Stream) != 0 || !FlushToDisk(Stream)) {
        throw TFileError(CannotWriteFile, File, LastSystemError());
    }
    Events[std::string(report)] = {event, hash};
}
