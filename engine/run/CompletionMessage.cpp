// SPDX-License-Identifier: GPL-3.0-or-later

#include "CompletionMessage.h"

#include "crosscheck/CheckTexts.h"

// Builds the Polish text that reports a finished run, its lines parted by '\n'. The opening, the
// place of the list and the count of logs are in every message; the other parts depend on what the
// result holds. Blank lines set off the log count, the check's paragraph and the Cabrillo 3
// notice.
std::string CompletionMessage(const TRunResult& result, const TCompletionWording& wording) {
    std::string text = "Analiza zakończona!\n";
    text += result.ListPath.empty() ? "Wyniki wypisane na standardowe wyjście."
                                    : "Wyniki zapisane w pliku " + result.ListName + ".";
    if (!result.WorkbookName.empty()) {
        text += "\nArkusz zapisany w pliku " + result.WorkbookName + ".";
    }
    // CheckReportsName is not tested by itself, so it must be set whenever CheckTableName is.
    if (!result.CheckTableName.empty()) {
        text += "\nKontrola QSO zapisana w pliku " + result.CheckTableName + " i katalogu " +
                result.CheckReportsName + ".";
    }
    if (!result.ResultsName.empty()) {
        text += "\nWyniki zawodów zapisane w pliku " + result.ResultsName + ".";
    }
    if (!result.ResultsPageName.empty()) {
        text += "\nStrona wyników zapisana w pliku " + result.ResultsPageName + ".";
    }
    text += "\n\nSprawdzono " + LogCount(result.Logs) + ".";
    if (!result.RulesName.empty()) {
        text += "\nZasady: " + result.RulesName + ".";
    }
    if (wording.RemarkCount && !result.Remarks.empty()) {
        text += "\nUwagi: " + std::to_string(result.Remarks.size()) + ".";
    }
    if (result.Check) {
        text += "\n\n" + CheckParagraph(*result.Check);
    }
    if (result.UnreadCabrillo3Logs != 0) {
        // Picks the pronoun alone: "jego" for 1 log, "ich" for 2 or more.
        const bool one = result.UnreadCabrillo3Logs == 1;
        // Cabrillo3Action opens a sentence that goes on after its comma, so it must bring no full
        // stop.
        text += "\n\n" + LogCount(result.UnreadCabrillo3Logs) + " z nagłówkami Cabrillo 3. " +
                wording.Cabrillo3Action + ", aby odczytać " + (one ? "jego" : "ich") +
                " e-mail, kategorię i adres.";
    }
    return text;
}
