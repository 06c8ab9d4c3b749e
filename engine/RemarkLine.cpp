// SPDX-License-Identifier: GPL-3.0-or-later

#include "RemarkLine.h"

#include <cstddef>

// Turns remarks into Polish text in two forms: a full sentence built from the remark's own data,
// and a fixed short label chosen by kind alone. The two switches share no text, so a new kind
// needs a case in both. File names are joined here once, before the sentence is chosen.
std::string ListedFiles(const std::vector<std::string>& files) {
    std::string text;
    for (std::size_t i = 0; i < files.size(); ++i) {
        // The separator goes before each name but the first: "a.log" and "b.log" give "a.log,
        // b.log", and an empty list gives "".
        text += (i == 0 ? "" : ", ") + files[i];
    }
    return text;
}

std::string RemarkLine(const TRemark& remark) {
    const std::string files = ListedFiles(remark.Files);
    switch (remark.Kind) {
    case TRemarkKind::SkippedFile:
        return "Pominięty plik: " + files + " (nazwa bez .log, .cbr i .edi).";
    case TRemarkKind::EmptyFile:
        return "Pusty plik: " + files + ".";
    case TRemarkKind::NoCallSign:
        return "Log bez znaku: " + files + ".";
    case TRemarkKind::SharedCallSign:
        // The count is the number of files listed. FindRemarks makes this remark only for two or
        // more logs, so the plural "logach" fits.
        return "Znak " + remark.CallSign + " w " + std::to_string(remark.Files.size()) +
               " logach: " + files + ".";
    case TRemarkKind::NoQsoLine:
        return "Log bez linii QSO: " + files + ".";
    case TRemarkKind::NoStartOfLog:
        return "Log bez START-OF-LOG: " + files + " (to może nie być log Cabrillo).";
    case TRemarkKind::NoReg1TestLine:
        return "Log bez nagłówka REG1TEST: " + files + " (to może nie być log EDI).";
    case TRemarkKind::ClaimedQsos:
        return "Log z CQSOs=" + remark.ClaimedQsos + ", a rekordów " +
               std::to_string(remark.Records) + ": " + files + ".";
    case TRemarkKind::LongLine:
        return "Log z linią dłuższą niż 1 MiB: " + files + " (reszta linii pominięta).";
    case TRemarkKind::LongValue:
        return "Log z wartością dłuższą niż 255 bajtów: " + files + ".";
    // FindRemarks leaves the file list empty for this kind, so the sentence names no file.
    case TRemarkKind::NoLogs:
        return "W katalogu nie ma żadnego logu.";
    }
    // Reached only by a value outside the cases above; without a default label, compilers can warn
    // of a kind left out.
    return {};
}

// The views point at string literals, which last as long as the program, so a caller may keep
// them.
std::string_view RemarkKindName(TRemarkKind kind) {
    switch (kind) {
    case TRemarkKind::SkippedFile:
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
        return "Log z linią dłuższą niż 1 MiB";
    case TRemarkKind::LongValue:
        return "Log z wartością dłuższą niż 255";
    case TRemarkKind::NoLogs:
        return "Brak logów";
    }
    return {};
}
