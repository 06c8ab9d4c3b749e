// SPDX-License-Identifier: GPL-3.0-or-later

#include "EdiScanner.h"

#include "RowValues.h"
#include "TextHelpers.h"

#include <algorithm>
#include <iterator>

namespace {

// The keys, in the order of TEdiKey.
constexpr std::array<std::string_view, ekKeyCount> KeyNames = {
    "PCall", "PSect", "PBand", "CToSc", "CQSOs", "RHBBS", "MOpe1",
    "MOpe2", "RName", "RAdr1", "RAdr2", "RPoCo", "RCity", "RCoun",
};

// The value's first run of digits without its leading zeros ("0" for zeros alone); empty when it
// has no digit.
std::string FirstNumber(std::string_view value) {
    const auto first = value.find_first_of("0123456789");
    if (first == std::string_view::npos) {
        return {};
    }
    std::string_view digits = value.substr(first);
    // Cuts at the first byte that is not a digit, so "0120;5" leaves "0120", and the step below
    // makes it "120". When digits run to the end, npos keeps them all.
    digits = digits.substr(0, digits.find_first_not_of("0123456789"));
    const auto nonZero = digits.find_first_not_of('0');
    return std::string(nonZero == std::string_view::npos ? "0" : digits.substr(nonZero));
}

// The calls of the operator values, each value's split at ";" and ",", joined by single spaces.
std::string OperatorCalls(std::string_view first, std::string_view second) {
    std::string calls;
    // "AA;BB, CC" followed by "DD" gives "AA BB CC DD"; empty pieces, as between two separators,
    // are dropped.
    for (std::string_view value : {first, second}) {
        while (!value.empty()) {
            const auto end = value.find_first_of(";,");
            const std::string_view call = StripOuterSpacesAndControls(value.substr(0, end));
            if (!call.empty()) {
                // The space depends on whether calls is still empty, so it has to be added before
                // the call itself.
                calls += calls.empty() ? "" : " ";
                calls += call;
            }
            // Steps past the separator, or empties the value when there is none left, which ends
            // the loop.
            value.remove_prefix(end == std::string_view::npos ? value.size() : end + 1);
        }
    }
    return calls;
}

// The postal code and the town as one address line.
std::string TownLine(const std::string& postalCode, const std::string& city) {
    const char* between = postalCode.empty() || city.empty() ? "" : " ";
    return postalCode + between + city;
}

} // namespace

void ScanEdiLine(TParticipantTable& table, std::size_t row, std::string_view line,
                 TEdiReading& log) {
    // Take changes the state it judges later lines by, so every line of the log must pass through
    // here once and in order.
    const TEdiLineRole role = log.Sections.Take(line);
    if (role == TEdiLineRole::Record) {
        CountQso(table, row);
        return;
    }
    if (role == TEdiLineRole::Section) {
        // Once true it stays true, and the line counts in whatever part of the log it stands.
        log.Reg1TestLine = log.Reg1TestLine || IsReg1TestLine(line);
        return;
    }
    if (role != TEdiLineRole::HeaderValue) {
        return;
    }
    const TEdiHeaderValue value = EdiHeaderValue(line);
    // KeyNames follows the order of TEdiKey, so the position found here is also the index into
    // Values. A key added to one must be added at the same place in the other.
    const auto known =
        std::ranges::find_if(KeyNames, [&](std::string_view key) { return IsEdiKey(value, key); });
    if (known != KeyNames.end()) {
        // Copies the text into the log's own string, since value only points into the line. A
        // later line with the same key replaces it, even with an empty value.
        log.Values[static_cast<std::size_t>(std::distance(KeyNames.begin(), known))] = value.Value;
    }
}

void FinishEdiLog(TParticipantTable& table, std::size_t row, const TEdiReading& log,
                  TCategoryMode mode) {
    const auto& values = log.Values;
    TParticipant& participant = table.Rows[row];
    participant.Edi = true;
    participant.Reg1TestLine = log.Reg1TestLine;
    participant.Band = values[ekBand];
    // Only the first number is kept: "120;1" gives "120".
    participant.ClaimedQsos = FirstNumber(values[ekClaimedQsos]);
    StoreField(table, row, colCallSign, RemoveAllSpaces(values[ekCall]));
    StoreField(table, row, colCategory, CategoryValue(values[ekSection], mode));
    // A mailbox value without "@" is left out of the row rather than stored as an email.
    if (values[ekMailbox].find('@') != std::string::npos) {
        StoreEmail(table, row, values[ekMailbox]);
    }
    StoreField(table, row, colName, values[ekName]);
    StoreField(table, row, colOperators, OperatorCalls(values[ekOperators1], values[ekOperators2]));
    // The order of this list is the order in which the address lines are handed over. A key the
    // log lacks leaves an empty string, which is passed on like the others.
    for (const std::string& line :
         {values[ekAddress1], values[ekAddress2], TownLine(values[ekPostalCode], values[ekCity]),
          values[ekCountry]}) {
        StoreAddress(table, row, line);
    }
    StoreField(table, row, colClaimedScore, RemoveAllSpaces(values[ekClaimedScore]));
}
