// SPDX-License-Identifier: GPL-3.0-or-later

#include "EdiLines.h"

#include "TextHelpers.h"

#include <compare>
#include <utility>

namespace {

// A section's head: "[", a name, "]", nothing else on the line once trimmed.
bool IsSectionHead(std::string_view trimmed) {
    // The size is tested first because front() and back() need a non-empty text; two characters
    // also keep SectionName's size() - 2 from wrapping round.
    return trimmed.size() >= 2 && trimmed.front() == '[' && trimmed.back() == ']';
}

// The section's name, without its brackets and anything after a ";".
std::string_view SectionName(std::string_view head) {
    const std::string_view inside = head.substr(1, head.size() - 2);
    // "[QSORecords;12]" gives "QSORecords"; without a ";" find returns npos and the whole inside
    // is the name.
    return inside.substr(0, inside.find(';'));
}

bool SameIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::is_eq(CompareIgnoreCase(a, b));
}

} // namespace

bool IsReg1TestLine(std::string_view line) {
    return SameIgnoringCase(StripOuterSpacesAndControls(line), "[REG1TEST;1]");
}

TEdiLineRole TEdiSections::Take(std::string_view line) {
    const std::string_view trimmed = StripOuterSpacesAndControls(line);
    if (trimmed.empty()) {
        // Returns before FirstLine is touched, so blank lines at the top do not use up the first
        // line's exemption.
        return TEdiLineRole::Blank;
    }
    // Reads the flag and clears it in one step, for any line that is not blank, a section's head
    // or not.
    const bool firstLine = std::exchange(FirstLine, false);
    if (IsSectionHead(trimmed)) {
        const bool records = SameIgnoringCase(SectionName(trimmed), "QSORecords");
        // The log's first line, however misspelt ("[REGITEST;1]"), and "[REG1TEST;1]" wherever
        // it stands in the header do not end it.
        if (Part == TPart::Header && !records && (firstLine || IsReg1TestLine(trimmed))) {
            return TEdiLineRole::Section;
        }
        // Nothing sets Part back to Header, so a "Key=Value" line after another section is never a
        // header value. Records can be entered again by a later "[QSORecords;N]".
        Part = records ? TPart::Records : TPart::Other;
        return TEdiLineRole::Section;
    }
    switch (Part) {
    case TPart::Header:
        return trimmed.find('=') == std::string_view::npos ? TEdiLineRole::Other
                                                           : TEdiLineRole::HeaderValue;
    case TPart::Records:
        return TEdiLineRole::Record;
    case TPart::Other:
        break;
    }
    return TEdiLineRole::Other;
}

TEdiHeaderValue EdiHeaderValue(std::string_view line) {
    const auto equals = line.find('=');
    if (equals == std::string_view::npos) {
        return {};
    }
    // Only the first "=" splits: "RName=A=B" gives the key "RName" and the value "A=B". Both are
    // views into the line and live no longer than its bytes.
    return {StripOuterSpacesAndControls(line.substr(0, equals)),
            StripOuterSpacesAndControls(line.substr(equals + 1))};
}

bool IsEdiKey(const TEdiHeaderValue& value, std::string_view key) {
    return SameIgnoringCase(value.Key, key);
}

std::array<std::string_view, erFieldCount> EdiRecordFields(std::string_view line) {
    std::array<std::string_view, erFieldCount> fields{};
    for (std::size_t field = 0; field < erFieldCount; ++field) {
        // The last field does not look for a semicolon, so it takes all that is left; a shorter
        // line ends the loop early and leaves the remaining fields empty.
        const auto semicolon = field + 1 == erFieldCount ? std::string_view::npos : line.find(';');
        fields[field] = StripOuterSpacesAndControls(line.substr(0, semicolon));
        if (semicolon == std::string_view::npos) {
            break;
        }
        line.remove_prefix(semicolon + 1);
    }
    return fields;
}

std::string EdiBandKey(std::string_view band) {
    std::string key = RemoveAllSpaces(band);
    UpperCaseAscii(key);
    // Spaces are gone and letters upper-cased by now, so one spelling is enough to look for: "144
    // MHz" has become "144MHZ" and ends as "144". Each search resumes where the last text was
    // erased.
    for (auto mhz = key.find("MHZ"); mhz != std::string::npos; mhz = key.find("MHZ", mhz)) {
        key.erase(mhz, 3);
    }
    return key;
}
