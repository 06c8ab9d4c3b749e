// SPDX-License-Identifier: GPL-3.0-or-later

#include "SkippedFile.h"

#include "CodePageLogs.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <string>

// A skipped file is a log by its first line that is not blank, in whatever form a log may come;
// one that cannot be read is no log (it may be gone, or a folder, by the time it is looked at).
TEST(SkippedFileKind, TheFirstLineThatIsNotBlankTellsALog) {
    const struct {
        const char* Name;
        std::string Bytes;
        TRemarkKind Kind;
    } cases[] = {
        {"cabrillo", "START-OF-LOG: 3.0\r\nCALLSIGN: Q1AA\r\n", TRemarkKind::SkippedCabrilloLog},
        {"cabrillo-without-a-line-end", "START-OF-LOG: 3.0", TRemarkKind::SkippedCabrilloLog},
        {"cabrillo-in-utf-16", Utf16LittleEndian("\r\nSTART-OF-LOG: 3.0\r\n"),
         TRemarkKind::SkippedCabrilloLog},
        {"edi", "\n  [reg1test;1] \nPCall=Q1AA\n", TRemarkKind::SkippedEdiLog},
        {"start-of-log-further-down", "Regulamin\r\nSTART-OF-LOG: 3.0\r\n",
         TRemarkKind::SkippedFile},
        {"empty", "", TRemarkKind::SkippedFile},
    };
    const TTempFolder folder;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        folder.Write("x.txt", c.Bytes);
        EXPECT_EQ(SkippedFileKind(folder / "x.txt"), c.Kind);
    }
    EXPECT_EQ(SkippedFileKind(folder / "gone.txt"), TRemarkKind::SkippedFile);
    EXPECT_EQ(SkippedFileKind(folder.Path()), TRemarkKind::SkippedFile);
}
