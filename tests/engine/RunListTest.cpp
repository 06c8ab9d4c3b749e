#include "RunList.h"
#include "FileError.h"
#include "RecordingHost.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

TEST(RunList, WritesTheWorkedExample) {
    TTempFolder folder;
    std::string first = "CALLSIGN: Q1AA\r\nCATEGORY: A\r\nCLAIMED-SCORE: 1200\r\n";
    for (int i = 0; i < 12; ++i) {
        first += "QSO: 14000 CW 2026-12-05 1200 Q1AA 599 001 Q9ZZ 599 001\r\n";
    }
    folder.Write("a.log", first);
    folder.Write("b.log",
                 "CALLSIGN: Q2BBB\nCATEGORY: b low\nCLAIMED-SCORE: 45\nQSO: 1\nQSO: 2\nQSO: 3\n");
    TListOptions options;
    options.QsoCount = true;
    options.Points = true;
    TRecordingHost host(folder.Path(), options);

    RunList(host);

    EXPECT_EQ(ReadFileBytes(host.ListFile()), "Q1AA   A       12    1200  \r\n"
                                              "Q2BBB  B        3      45  \r\n");
    ASSERT_EQ(host.Informations.size(), 1u);
    EXPECT_EQ(host.Informations[0], "Analiza zakończona!\nWyniki zapisane w pliku zestawnik "
                                    "20.12.2026.txt.\n\nSprawdzono 2 logów.");
    EXPECT_FALSE(host.ProgressVisible);
}
