// SPDX-License-Identifier: GPL-3.0-or-later

#include "RemarkLine.h"

#include <gtest/gtest.h>

TEST(RemarkLine, SaysEachKindInPolish) {
    const struct {
        TRemark Remark;
        const char* Line;
    } cases[] = {
        {{TRemarkKind::SkippedFile, "", {"q1aa.txt"}},
         "Pominięty plik: q1aa.txt (nazwa bez .log, .cbr i .edi)."},
        {{TRemarkKind::SkippedCabrilloLog, "", {"cqww.txt"}},
         "Pominięty plik: cqww.txt (log Cabrillo o nazwie bez .log i .cbr — zmień nazwę, aby go "
         "odczytać)."},
        {{TRemarkKind::SkippedEdiLog, "", {"q1aa-144.txt"}},
         "Pominięty plik: q1aa-144.txt (log EDI o nazwie bez .edi — zmień nazwę, aby go "
         "odczytać)."},
        {{TRemarkKind::EmptyFile, "", {"pusty.log"}}, "Pusty plik: pusty.log."},
        {{TRemarkKind::NoCallSign, "", {"bez znaku.log"}}, "Log bez znaku: bez znaku.log."},
        {{TRemarkKind::SharedCallSign, "Q1aa", {"a.log", "b.cbr"}},
         "Znak Q1aa w 2 logach: a.log, b.cbr."},
        {{TRemarkKind::SharedCallSign, "Q2BBB", {"1.log", "2.log", "3.log", "4.log", "5.log"}},
         "Znak Q2BBB w 5 logach: 1.log, 2.log, 3.log, 4.log, 5.log."},
        {{TRemarkKind::SharedCallSign, "Q1AA", {"a.log", "b.cbr"}, "", 0, "b.cbr"},
         "Znak Q1AA w 2 logach: a.log, b.cbr; kontrola QSO: b.cbr."},
        {{TRemarkKind::NoQsoLine, "", {"x.log"}}, "Log bez linii QSO: x.log."},
        {{TRemarkKind::NoStartOfLog, "", {"adif.log"}},
         "Log bez START-OF-LOG: adif.log (to może nie być log Cabrillo)."},
        {{TRemarkKind::NoReg1TestLine, "", {"q1aa.edi"}},
         "Log bez nagłówka REG1TEST: q1aa.edi (to może nie być log EDI)."},
        {{TRemarkKind::ClaimedQsos, "", {"q1aa-144.edi"}, "12", 10},
         "Log z CQSOs=12, a rekordów 10: q1aa-144.edi."},
        {{TRemarkKind::LongLine, "", {"long.log"}},
         "Log z linią dłuższą niż 1 MiB: long.log (reszta linii pominięta)."},
        {{TRemarkKind::LongValue, "", {"wide.log"}},
         "Log z wartością dłuższą niż 255 bajtów: wide.log."},
        {{TRemarkKind::UncheckedQsos, "", {"zle.log"}},
         "Log bez czytelnych linii QSO: zle.log (kontrola QSO nie odczytała żadnej)."},
        {{TRemarkKind::NoLogs, "", {}}, "W katalogu nie ma żadnego logu."},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RemarkLine(c.Remark), c.Line);
    }
}
