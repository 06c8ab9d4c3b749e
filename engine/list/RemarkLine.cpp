// SPDX-License-Identifier: GPL-3.0-or-later

#include "RemarkLine.h"

#include "Joined.h"
#include "Limits.h"

#include <cstddef>

namespace {

// The kinds whose names hold the run's limits, as the report gives them: "1 MiB", "255".
const std::string& LongLineKind() {
    // The shift below drops any remainder, so a limit of, say, 1.5 MiB would be named as 1 MiB;
    // this stops such a limit at compile time.
    static_assert(LineScanLimit % (std::size_t{1} << 20) == 0);
    // Static because RemarkKindName returns a view of this string: a local one would be gone
    // before the caller read it. It is built once, on the first call.
    static const std::string kind =
        "Log z linią dłuższą niż " + std::to_string(LineScanLimit >> 20) + " MiB";
    return kind;
}

const std::string& LongValueKind() {
    // Static for the same reason as in LongLineKind. The number follows MaxColumnWidth, so the
    // text ends in "255" now and changes with the limit.
    static const std::string kind = "Log z wartością dłuższą niż " + std::to_string(MaxColumnWidth);
    return kind;
}

} // namespace

std::string ListedFiles(const std::vector<std::string>& files) {
    return Joined(files, ", ");
}

std::string RemarkLine(const TRemark& remark) {
    const std::string files = ListedFiles(remark.Files);
    // There is no default case, so a compiler that checks switches over enums can point out a kind
    // added without its text. RemarkKindName needs the same new case.
    switch (remark.Kind) {
    case TRemarkKind::SkippedFile:
        return "Pominięty plik: " + files + " (nazwa bez .log, .cbr i .edi).";
    case TRemarkKind::SkippedCabrilloLog:
        return "Pominięty plik: " + files +
               " (log Cabrillo o nazwie bez .log i .cbr — zmień nazwę, aby go odczytać).";
    case TRemarkKind::SkippedEdiLog:
        return "Pominięty plik: " + files +
               " (log EDI o nazwie bez .edi — zmień nazwę, aby go odczytać).";
    case TRemarkKind::EmptyFile:
        return "Pusty plik: " + files + ".";
    case TRemarkKind::NoCallSign:
        return "Log bez znaku: " + files + ".";
    case TRemarkKind::SharedCallSign:
        // With a.log and b.log, and b.log in Checked, the line ends "w 2 logach: a.log, b.log;
        // kontrola QSO: b.log."; with Checked empty it ends in a full stop right after the files.
        return "Znak " + remark.CallSign + " w " + std::to_string(remark.Files.size()) +
               " logach: " + files +
               (remark.Checked.empty() ? "." : "; kontrola QSO: " + remark.Checked + ".");
    case TRemarkKind::NoQsoLine:
        return "Log bez linii QSO: " + files + ".";
    case TRemarkKind::NoStartOfLog:
        return "Log bez START-OF-LOG: " + files + " (to może nie być log Cabrillo).";
    case TRemarkKind::NoReg1TestLine:
        return "Log bez nagłówka REG1TEST: " + files + " (to może nie być log EDI).";
    case TRemarkKind::ClaimedQsos:
        // The claim is text taken as it stands and the records are a number: "120" and 118 give
        // "Log z CQSOs=120, a rekordów 118: " and then the files.
        return "Log z CQSOs=" + remark.ClaimedQsos + ", a rekordów " +
               std::to_string(remark.Records) + ": " + files + ".";
    case TRemarkKind::LongLine:
        return LongLineKind() + ": " + files + " (reszta linii pominięta).";
    case TRemarkKind::LongValue:
        // The unit is added here, so the kind's name alone ends in the bare number.
        return LongValueKind() + " bajtów: " + files + ".";
    case TRemarkKind::UncheckedQsos:
        return "Log bez czytelnych linii QSO: " + files + " (kontrola QSO nie odczytała żadnej).";
    case TRemarkKind::Category:
        // The sentence comes ready-made, so the files and the call sign of such a remark do not
        // show unless Text holds them.
        return remark.Text;
    case TRemarkKind::NoLogs:
        return "W katalogu nie ma żadnego logu.";
    }
    // Reached only with a value that is none of the enumerators; the line is then empty.
    return {};
}

std::string_view RemarkKindName(TRemarkKind kind) {
    // The result is a view that stays valid until the program ends, as it points at a literal or
    // at one of the static strings above.
    switch (kind) {
    // Three kinds share this name, so it cannot tell them apart; only RemarkLine gives the reason
    // for the skip.
    case TRemarkKind::SkippedFile:
    case TRemarkKind::SkippedCabrilloLog:
    case TRemarkKind::SkippedEdiLog:
        return "Pominięty plik";
    case TRemarkKind::EmptyFile:
        return "Pusty plik";
    case TRemarkKind::NoCallSign:
        return "Log bez znaku";
    case TRemarkKind::SharedCallSign:
        return "Znak w kilku logach";
    case TRemarkKind::NoQsoLine:
        return "Log bez linii QSO";
    case TRemarkKind::NoStartOfLog:
        return "Log bez START-OF-LOG";
    case TRemarkKind::NoReg1TestLine:
        return "Log bez nagłówka REG1TEST";
    case TRemarkKind::ClaimedQsos:
        return "CQSOs różne od rekordów";
    case TRemarkKind::LongLine:
        return LongLineKind();
    case TRemarkKind::LongValue:
        return LongValueKind();
    case TRemarkKind::UncheckedQsos:
        return "Log bez czytelnych linii QSO";
    case TRemarkKind::Category:
        return "Kategoria zasad";
    case TRemarkKind::NoLogs:
        return "Brak logów";
    }
    return {};
}
