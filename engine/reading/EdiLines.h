// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

// How the lines of an EDI (REG1TEST) log read: the "[REG1TEST;1]" line, then the header's
// "Key=Value" lines, then sections headed "[Name]" or "[Name;N]", among them "[QSORecords;N]"
// with one QSO record a line. Everything here works on bytes and knows only the ASCII letters.

// Whether the line, trimmed, is "[REG1TEST;1]" in any letter case.
bool IsReg1TestLine(std::string_view line);

// Where a line of an EDI log stands, given the lines before it.
enum class TEdiLineRole {
    Blank,       // empty once trimmed
    Section,     // a section's head: "[Name]" or "[Name;N]"
    HeaderValue, // a "Key=Value" line of the header
    Record,      // a QSO record: a line of the "[QSORecords;N]" section
    Other,       // any other line: in another section, or a header line without "="
};

// Follows an EDI log's sections line by line. The header runs up to the first section other than
// the log's first line that is not blank (whatever it says) and "[REG1TEST;1]", and never past
// "[QSORecords;N]"; the records from "[QSORecords;N]" up to the next section or the log's end.
class TEdiSections {
public:
    // The role of the log's next line.
    TEdiLineRole Take(std::string_view line);

private:
    enum class TPart { Header, Records, Other };
    TPart Part = TPart::Header;
    bool FirstLine = true; // no line that is not blank taken yet
};

// A header line's key and value, each trimmed (every byte of 32 or less gone from both ends); the
// key is what stands before the first "=". Both empty for a line without "=".
struct TEdiHeaderValue {
    std::string_view Key;
    std::string_view Value;
};
TEdiHeaderValue EdiHeaderValue(std::string_view line);

// Whether the header line's key is the given one, letter case ignored.
bool IsEdiKey(const TEdiHeaderValue& value, std::string_view key);

// The fields of a QSO record, in the order a record line holds them.
enum TEdiRecordField : std::size_t {
    erDate,
    erTime,
    erCall,
    erMode,
    erSentRst,
    erSentNumber,
    erReceivedRst,
    erReceivedNumber,
    erReceivedExchange,
    erReceivedLocator,
    erPoints,
    erNewExchange,
    erNewLocator,
    erNewDxcc,
    erDuplicate,
    erFieldCount,
};

// A record line's fields, split at its semicolons and each trimmed; a field the line lacks is
// empty, and whatever follows the last field's semicolon stays in the last field.
std::array<std::string_view, erFieldCount> EdiRecordFields(std::string_view line);

// An EDI log's band ("PBand") as the logs of one band share it, however it is written: without
// spaces and "MHz", its ASCII letters upper-cased, so that "144 MHz", "144MHZ" and "144" agree.
std::string EdiBandKey(std::string_view band);
