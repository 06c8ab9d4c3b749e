// SPDX-License-Identifier: GPL-3.0-or-later

#include "ResultsPage.h"

#include "ResultsFile.h"
#include "Utf8Path.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <set>
#include <string>

namespace {

// The text as HTML shows it, never as markup, in content and in quoted attributes alike; the
// control characters HTML forbids as U+FFFD.
std::string Escaped(std::string_view text) {
    std::string escaped;
    escaped.reserve(text.size());
    for (const char c : text) {
        switch (c) {
        case '&':
            escaped += "&amp;";
            break;
        case '<':
            escaped += "&lt;";
            break;
        case '>':
            escaped += "&gt;";
            break;
        case '"':
            escaped += "&quot;";
            break;
        case '\'':
            escaped += "&#39;";
            break;
        default:
            if ((static_cast<unsigned char>(c) < 0x20 && c != '\t') || c == '\x7f') {
                escaped += "\xEF\xBF\xBD";
            } else {
                escaped += c;
            }
        }
    }
    return escaped;
}

// One segment of a URL's path: every byte but the unreserved ones percent-encoded, so that a
// space, '#', '?', '%' or a Polish letter of a file's name reaches the file.
std::string PercentEncoded(std::string_view segment) {
    static constexpr std::string_view Hex = "0123456789ABCDEF";
    std::string encoded;
    for (const char c : segment) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
            (byte >= '0' && byte <= '9') || c == '-' || c == '.' || c == '_' || c == '~') {
            encoded += c;
        } else {
            encoded += '%';
            encoded += Hex[byte >> 4];
            encoded += Hex[byte & 0x0F];
        }
    }
    return encoded;
}

// The contest's name: the rules', else their identifier, else their file's.
std::string ContestName(const TContestRules& rules) {
    if (!rules.Name.empty()) {
        return rules.Name;
    }
    return rules.Identifier.empty() ? rules.FileName : rules.Identifier;
}

// The period as the rules state it: the checking section's both ends, else the duration; none
// without either. The logs' own times are not taken: a log an hour or a day off would move it.
std::optional<std::string> PeriodText(const TContestRules& rules) {
    if (rules.Checking && rules.Checking->PeriodStart && rules.Checking->PeriodEnd) {
        const auto moment = [](std::string text) {
            std::replace(text.begin(), text.end(), 'T', ' ');
            return text;
        };
        return "Okres zawodów: " + moment(*rules.Checking->PeriodStart) + " – " +
               moment(*rules.Checking->PeriodEnd) + " UTC";
    }
    if (!rules.Duration.empty()) {
        return "Czas trwania zawodów: " + rules.Duration;
    }
    return std::nullopt;
}

// Screen first; a phone keeps the text's size and scrolls the tables sideways; paper is A4, links
// in the text's colour, each table's head repeated on every page.
constexpr std::array Style = {
    "@page { size: A4; margin: 15mm; }",
    "html { -webkit-text-size-adjust: 100%; text-size-adjust: 100%; }",
    "body { font-family: sans-serif; color: #111; background: #fff; margin: 0 auto;"
    " padding: 1em; max-width: 60em; line-height: 1.4; }",
    "h1 { font-size: 1.6em; margin: 0 0 0.2em; }",
    "h2 { font-size: 1.2em; margin: 1.5em 0 0.4em; }",
    "p { margin: 0.2em 0; }",
    ".tabela { overflow-x: auto; }",
    "table { border-collapse: collapse; }",
    "th, td { padding: 0.25em 0.7em; border-bottom: 1px solid #ccc; text-align: left;"
    " white-space: nowrap; }",
    "th { background: #eee; }",
    ".n { text-align: right; font-variant-numeric: tabular-nums; }",
    "a { color: #0645ad; }",
    "@media print {",
    "  body { max-width: none; padding: 0; }",
    "  a { color: inherit; text-decoration: none; }",
    "  thead { display: table-header-group; }",
    "  tr, h2 { break-inside: avoid; }",
    "  h2 { break-after: avoid; }",
    "  .tabela { overflow: visible; }",
    "}",
};

// Appended, not added up: GCC 12 for MinGW warns of an overlap no sum of these can make.
std::string Cell(std::string_view tag, std::string_view text, bool number) {
    std::string cell = "<";
    cell.append(tag).append(number ? " class=\"n\">" : ">").append(text);
    cell.append("</").append(tag).append(">");
    return cell;
}

// The call, linked to its report where it has one.
std::string CallCell(const TEntrantScore& entrant, const TResultsPageInput& input) {
    const auto report = input.Reports.find(entrant.File);
    if (input.ReportsFolder.empty() || report == input.Reports.end() || report->second.empty()) {
        return Cell("td", Escaped(entrant.Call), false);
    }
    const std::string href =
        PercentEncoded(input.ReportsFolder) + "/" + PercentEncoded(report->second);
    return Cell("td", "<a href=\"" + Escaped(href) + "\">" + Escaped(entrant.Call) + "</a>", false);
}

// Whether the group's calls are of two or more countries, those the table places.
bool ManyCountries(const std::vector<std::string>& countries) {
    const std::set<std::string> placed(countries.begin(), countries.end());
    return placed.size() - static_cast<std::size_t>(placed.contains("")) >= 2;
}

void AddGroup(std::vector<std::string>& lines, const TRankedGroup& group, bool checked,
              const TResultsPageInput& input) {
    std::vector<std::string> countries;
    for (const TPlaced& placed : group.Entrants) {
        countries.push_back(input.CountryName ? input.CountryName(placed.Entrant->Call) : "");
    }
    const bool country = ManyCountries(countries);
    lines.emplace_back("<section>");
    lines.push_back("<h2>" + Escaped(group.Title) + "</h2>");
    lines.emplace_back("<div class=\"tabela\"><table>");
    std::string head = "<thead><tr>" + Cell("th", "Miejsce", true) + Cell("th", "Znak", false);
    if (country) {
        head += Cell("th", "Kraj", false);
    }
    for (const char* title : {"QSO", "Punkty", "Mnożniki", "Wynik"}) {
        head += Cell("th", title, true);
    }
    if (checked) {
        head += Cell("th", "Wynik z logu", true) + Cell("th", "Redukcja", true);
    }
    lines.push_back(head + "</tr></thead>");
    lines.emplace_back("<tbody>");
    for (std::size_t i = 0; i < group.Entrants.size(); ++i) {
        const TEntrantScore& entrant = *group.Entrants[i].Entrant;
        const TLogScore& score = RankedScore(entrant);
        std::string row = "<tr>" + Cell("td", std::to_string(group.Entrants[i].Place) + ".", true) +
                          CallCell(entrant, input);
        if (country) {
            row += Cell("td", Escaped(countries[i]), false);
        }
        for (const std::int64_t value :
             {std::int64_t{score.Total.CountedQsos}, std::int64_t{score.Total.Points},
              std::int64_t{score.Total.Multis}, score.Score}) {
            row += Cell("td", std::to_string(value), true);
        }
        if (checked) {
            row += Cell("td", std::to_string(entrant.Logged.Score), true) +
                   Cell("td", ReductionText(entrant.Logged.Score, score.Score), true);
        }
        lines.push_back(row + "</tr>");
    }
    lines.emplace_back("</tbody>");
    lines.emplace_back("</table></div>");
    lines.emplace_back("</section>");
}

} // namespace

std::filesystem::path ResultsPageFor(const std::filesystem::path& listFile) {
    std::filesystem::path file = listFile;
    return file.replace_filename(PathFromUtf8(PathToUtf8(listFile.stem()) + " wyniki.html"));
}

std::vector<std::string> ResultsPage(const TContestRules& rules,
                                     const std::vector<TEntrantScore>& entrants,
                                     const TResultsPageInput& input) {
    const bool checked =
        std::any_of(entrants.begin(), entrants.end(), [](const auto& e) { return e.Checked; });
    const std::string name = Escaped(ContestName(rules));
    std::vector<std::string> lines = {
        "<!DOCTYPE html>",
        "<html lang=\"pl\">",
        "<head>",
        "<meta charset=\"utf-8\">",
        "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">",
        "<title>Wyniki: " + name + "</title>",
        "<style>",
    };
    lines.insert(lines.end(), Style.begin(), Style.end());
    lines.insert(lines.end(), {"</style>", "</head>", "<body>", "<h1>" + name + "</h1>"});
    if (const std::optional<std::string> period = PeriodText(rules)) {
        lines.push_back("<p class=\"okres\">" + Escaped(*period) + "</p>");
    }
    lines.push_back("<p class=\"data\">Wyniki z dnia " + Escaped(input.DateText) +
                    (checked ? ", po kontroli QSO." : ", z logów bez kontroli QSO.") + "</p>");
    for (const TRankedGroup& group : RankedGroups(rules, entrants)) {
        AddGroup(lines, group, checked, input);
    }
    lines.insert(lines.end(), {"</body>", "</html>"});
    return lines;
}
