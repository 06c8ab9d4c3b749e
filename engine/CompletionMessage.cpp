// SPDX-License-Identifier: GPL-3.0-or-later

#include "CompletionMessage.h"

// Polish plural forms: exactly 1 takes the first, a count ending in 2 to 4 takes the second unless
// it ends in 12 to 14, and the rest, 0 included, takes the third. So 22 gives "22 logi", while 112
// (tens is 12) and 21 give "logów".
std::string CountedWord(std::size_t count, std::string_view one, std::string_view few,
                        std::string_view many) {
    const std::size_t ones = count % 10;
    const std::size_t tens = count % 100;
    std::string_view word = many;
    if (count == 1) {
        word = one;
    } else if (ones >= 2 && ones <= 4 && (tens < 12 || tens > 14)) {
        word = few;
    }
    return std::to_string(count) + " " + std::string(word);
}

std::string LogCount(std::size_t count) {
    return CountedWord(count, "log", "logi", "logów");
}

std::string CompletionMessage(const TRunSummary& summary, const TCompletionWording& wording) {
    std::string text = "Analiza zakończona!\n";
    // An empty ListPath marks a run that wrote to standard output, so ListName is used only when
    // there is a path.
    text += summary.ListPath.empty() ? "Wyniki wypisane na standardowe wyjście."
                                     : "Wyniki zapisane w pliku " + summary.ListName + ".";
    if (!summary.WorkbookName.empty()) {
        text += "\nArkusz zapisany w pliku " + summary.WorkbookName + ".";
    }
    text += "\n\nSprawdzono " + LogCount(summary.Logs) + ".";
    if (wording.RemarkCount && !summary.Remarks.empty()) {
        text += "\nUwagi: " + std::to_string(summary.Remarks.size()) + ".";
    }
    if (summary.UnreadCabrillo3Logs != 0) {
        // The pronoun has to agree with the count: "jego" for a single log, "ich" for more.
        const bool one = summary.UnreadCabrillo3Logs == 1;
        text += "\n\n" + LogCount(summary.UnreadCabrillo3Logs) + " z nagłówkami Cabrillo 3. " +
                wording.Cabrillo3Action + ", aby odczytać " + (one ? "jego" : "ich") +
                " e-mail, kategorię i adres.";
    }
    return text;
}
