// SPDX-License-Identifier: GPL-3.0-or-later

#include "crosscheck/CheckRemarks.h"
#include "CheckFolder.h"
#include "RemarkLine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Goes through RemarkLine, so one comparison covers the kind, call sign, files and order of the
// remarks.
std::vector<std::string> RemarkLines(const std::vector<TRemark>& remarks) {
    std::vector<std::string> lines;
    for (const TRemark& remark : remarks) {
        lines.push_back(RemarkLine(remark));
    }
    return lines;
}

// callSign is copied, not moved: a braced list is evaluated left to right, and Qso still reads the
// string afterwards.
TTestLog LogOf(std::string file, std::string callSign) {
    return {std::move(file), callSign, {Qso("0700", callSign, "Q1AA")}};
}

} // namespace

TEST(CheckRemarks, EachStationWithSeveralLogsIsToldWhichOneWasChecked) {
    // The list's remark groups the logs of one call sign as written; the check groups by base
    // call, and here checks the "/P" log that remark does not name.
    const TCheckInput input = CheckInputOf({
        LogOf("b0.log", "Q2BB"),
        LogOf("b1.log", "Q2BB"),
        LogOf("b2.log", "Q2BB/P"),
        LogOf("c0.log", "Q3CC"),
        LogOf("c1.log", "Q3CC/QRP"),
        {"q1aa.log", "Q1AA", {Qso("0700", "Q1AA", "Q2BB")}},
    });
    // Q2BB's remark is there already and must be completed in place. Q3CC has none, as its two
    // logs differ in the call as written, so one must be added ahead of the remark on x.log.
    std::vector<TRemark> remarks = {
        {TRemarkKind::SharedCallSign, "Q2BB", {"b0.log", "b1.log"}},
        {TRemarkKind::NoQsoLine, "", {"x.log"}},
    };
    AddCheckRemarks(remarks, input, CrossCheck(input, {}));
    EXPECT_EQ(RemarkLines(remarks),
              (std::vector<std::string>{
                  "Znak Q2BB w 2 logach: b0.log, b1.log; kontrola QSO: b2.log.",
                  "Znak Q3CC w 2 logach: c0.log, c1.log; kontrola QSO: c1.log.",
                  "Log bez linii QSO: x.log.",
              }));
}

TEST(CheckRemarks, EveryLogWithoutAReadableQsoLineIsNamedCheckedOrNot) {
    // The date is written day first, so the check can't read the line. b2.log is therefore passed
    // over although it is Q2BB's last log, and b1.log is checked.
    const std::string unreadable = "QSO: 14025 CW 01.03.2026 0700 Q2BB 599 Q1AA 599";
    const TCheckInput input = CheckInputOf({
        LogOf("b1.log", "Q2BB"),
        {"b2.log", "Q2BB", {unreadable}},
        {"g.log", "Q7GG", {"QSO: 14025 CW 2026-03-01 0700 Q7GG"}},
        {"q1aa.log", "Q1AA", {Qso("0700", "Q1AA", "Q2BB")}},
    });
    // Starts empty, so the three remarks expected below all come from AddCheckRemarks.
    std::vector<TRemark> remarks;
    AddCheckRemarks(remarks, input, CrossCheck(input, {}));
    EXPECT_EQ(RemarkLines(remarks),
              (std::vector<std::string>{
                  "Znak Q2BB w 2 logach: b1.log, b2.log; kontrola QSO: b1.log.",
                  "Log bez czytelnych linii QSO: b2.log (kontrola QSO nie odczytała żadnej).",
                  "Log bez czytelnych linii QSO: g.log (kontrola QSO nie odczytała żadnej).",
              }));
}
