// SPDX-License-Identifier: GPL-3.0-or-later

#include "CompletionMessage.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>

// Checks the Polish text that tells how a run ended, from the log count with its noun up to the
// whole message. Both tests walk a table of inputs and compare with exact strings, so a changed
// line break or full stop fails a case. A message comes from two inputs: the run's result, which
// decides what lines there are to tell, and the wording, which holds what differs between the
// window and the command line. The results are built in memory, so the paths in them need not
// exist.
TEST(LogCount, TakesThePolishPluralOfLog) {
    // Only 1 takes "log". Otherwise a last digit of 2 to 4 takes "logi", unless the last two
    // digits are 12 to 14, and the rest take "logów": 22 gives "logi", but 112 gives "logów", as
    // do 21 and 101.
    const struct {
        std::size_t Count;
        const char* Text;
    } cases[] = {
        {0, "0 logów"},       {1, "1 log"},      {2, "2 logi"},        {3, "3 logi"},
        {4, "4 logi"},        {5, "5 logów"},    {10, "10 logów"},     {11, "11 logów"},
        {12, "12 logów"},     {13, "13 logów"},  {14, "14 logów"},     {15, "15 logów"},
        {21, "21 logów"},     {22, "22 logi"},   {24, "24 logi"},      {25, "25 logów"},
        {101, "101 logów"},   {104, "104 logi"}, {111, "111 logów"},   {112, "112 logów"},
        {114, "114 logów"},   {122, "122 logi"}, {1000, "1000 logów"}, {1002, "1002 logi"},
        {1012, "1012 logów"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LogCount(c.Count), c.Text) << c.Count;
    }
}

TEST(CompletionMessage, HasOnlyTheLinesThatApply) {
    // One remark serves all cases, since the message gives only their number: two copies make
    // "Uwagi: 2.".
    const TRemark remark{TRemarkKind::NoLogs, "", {}};
    const TCompletionWording window{.RemarkCount = true, .Cabrillo3Action = "Zaznacz „Cabrillo 3”"};
    // With RemarkCount false the "Uwagi" line stays out even when the result has remarks.
    const TCompletionWording commandLine{.RemarkCount = false,
                                         .Cabrillo3Action = "Dodaj --cabrillo3"};
    const struct {
        const char* Name;
        // Fields a case does not name keep their defaults, and the matching lines must then be
        // missing. With no list name or path the message speaks of standard output; the log count
        // stays even at 0.
        TRunResult Summary;
        TCompletionWording Wording;
        // In "every-line" 1901 of 2000 confirmed is 95.05%, shown as "95,1%" with a decimal comma.
        // The Cabrillo 3 hint also changes its pronoun with the count: "jego" for 1 log, "ich" for
        // 2.
        const char* Message;
    } cases[] = {
        {"list-file",
         {.ListName = "zestawnik 20.12.2026.txt", .ListPath = "/z/l.txt", .Logs = 1},
         window,
         "Analiza zakończona!\nWyniki zapisane w pliku zestawnik 20.12.2026.txt.\n\n"
         "Sprawdzono 1 log."},
        {"standard-output",
         {.Logs = 2},
         commandLine,
         "Analiza zakończona!\nWyniki wypisane na standardowe wyjście.\n\nSprawdzono 2 logi."},
        {"workbook",
         {.ListName = "l.txt", .ListPath = "l.txt", .WorkbookName = "l.xlsx", .Logs = 5},
         commandLine,
         "Analiza zakończona!\nWyniki zapisane w pliku l.txt.\nArkusz zapisany w pliku l.xlsx.\n\n"
         "Sprawdzono 5 logów."},
        {"remarks-counted",
         {.ListName = "l.txt", .ListPath = "l.txt", .Remarks = {remark, remark}},
         window,
         "Analiza zakończona!\nWyniki zapisane w pliku l.txt.\n\nSprawdzono 0 logów.\nUwagi: 2."},
        {"remarks-not-counted",
         {.ListName = "l.txt", .ListPath = "l.txt", .Remarks = {remark}},
         commandLine,
         "Analiza zakończona!\nWyniki zapisane w pliku l.txt.\n\nSprawdzono 0 logów."},
        {"cabrillo-3-in-the-window",
         {.ListName = "l.txt", .ListPath = "l.txt", .Logs = 3, .UnreadCabrillo3Logs = 2},
         window,
         "Analiza zakończona!\nWyniki zapisane w pliku l.txt.\n\nSprawdzono 3 logi.\n\n"
         "2 logi z nagłówkami Cabrillo 3. Zaznacz „Cabrillo 3”, aby odczytać ich e-mail, "
         "kategorię i adres."},
        {"every-line",
         {.ListName = "l.txt",
          .ListPath = "l.txt",
          .WorkbookName = "l.xlsx",
          .CheckTableName = "l kontrola.txt",
          .CheckReportsName = "l raporty",
          .Logs = 22,
          .Remarks = {remark},
          .UnreadCabrillo3Logs = 1,
          .Check = TCheckSummary{.Logs = 21,
                                 .Qsos = 2000,
                                 .Confirmed = 1901,
                                 .NotInLog = 40,
                                 .BustedCall = 30,
                                 .Unique = 9,
                                 .Offsets = {{"Q1AA", 60}}}},
         window,
         "Analiza zakończona!\nWyniki zapisane w pliku l.txt.\nArkusz zapisany w pliku l.xlsx.\n"
         "Kontrola QSO zapisana w pliku l kontrola.txt i katalogu l raporty.\n\n"
         "Sprawdzono 22 logi.\nUwagi: 1.\n\n"
         "Kontrola QSO: 2000 QSO w 21 logach, potwierdzone 1901 (95,1%), brak w logu 40, błędny "
         "znak 30, unikalne 9.\nPrzesunięcie zegara: Q1AA +60 min.\n\n"
         "1 log z nagłówkami Cabrillo 3. Zaznacz „Cabrillo 3”, aby odczytać jego e-mail, "
         "kategorię i adres."},
        {"cabrillo-3-on-the-command-line",
         {.Logs = 1, .Remarks = {remark}, .UnreadCabrillo3Logs = 1},
         commandLine,
         "Analiza zakończona!\nWyniki wypisane na standardowe wyjście.\n\nSprawdzono 1 log.\n\n"
         "1 log z nagłówkami Cabrillo 3. Dodaj --cabrillo3, aby odczytać jego e-mail, "
         "kategorię i adres."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(CompletionMessage(c.Summary, c.Wording), c.Message);
    }
}
