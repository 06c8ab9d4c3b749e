// SPDX-License-Identifier: GPL-3.0-or-later

// The results page's text: values escaped, calls linked to their reports, the country column
// where a category's calls are of two countries, the period as the rules give it.

#include "ResultsPage.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

// An entrant scored as checked (with the score as logged) or, without logged, as logged only.
TEntrantScore Entrant(const std::string& call, std::optional<std::size_t> category,
                      std::int64_t score, std::optional<std::int64_t> logged = std::nullopt) {
    TEntrantScore entrant;
    // The file name is the key under which a test's Reports map finds the entrant's report, so the
    // keys there have to be the call with ".log" added.
    entrant.File = call + ".log";
    entrant.Call = call;
    entrant.Category = category;
    TLogScore ranked;
    // The counts are fixed and different from each other, so a cell in the wrong column shows. The
    // score does not follow from them (11 x 3 is not 12): the page has to print the score it is
    // given.
    ranked.Total.CountedQsos = 7;
    ranked.Total.Points = 11;
    ranked.Total.Multis = 3;
    ranked.Score = score;
    // Of the score as logged only the total is filled in here. The 7, 11 and 3 expected in a
    // checked row can therefore come only from the checked score.
    if (logged) {
        entrant.Checked = ranked;
        entrant.Logged.Score = *logged;
    } else {
        entrant.Logged = ranked;
    }
    return entrant;
}

// An entrant names its category by the index in this list, so the order of the names given here
// matters to the tests.
TContestRules Rules(const std::string& name, const std::vector<std::string>& categories) {
    TContestRules rules;
    rules.Name = name;
    rules.FileName = "zasady.yaml";
    for (const std::string& category : categories) {
        TCategory added;
        added.Name = category;
        rules.Categories.push_back(added);
    }
    return rules;
}

// Q5 in Poland, Q7 in Germany; the rest the table cannot place.
std::string TestCountry(std::string_view call) {
    if (call.starts_with("Q5")) {
        return "Poland";
    }
    return call.starts_with("Q7") ? "Fed. Rep. of Germany" : "";
}

// Each line gets a newline, the last one too; LinesWith relies on that.
std::string Page(const TContestRules& rules, const std::vector<TEntrantScore>& entrants,
                 const TResultsPageInput& input) {
    std::string text;
    for (const std::string& line : ResultsPage(rules, entrants, input)) {
        text += line + "\n";
    }
    return text;
}

// The lines of the page that hold the text.
std::vector<std::string> LinesWith(const std::string& page, std::string_view text) {
    std::vector<std::string> found;
    std::size_t start = 0;
    while (start < page.size()) {
        // Page ends each line with a newline, so one is found for each start inside the text.
        // Without it find would give npos, the step below would wrap round to 0 and the loop would
        // begin again.
        const std::size_t end = page.find('\n', start);
        const std::string line = page.substr(start, end - start);
        if (line.find(text) != std::string::npos) {
            found.push_back(line);
        }
        start = end + 1;
    }
    return found;
}

} // namespace

TEST(ResultsPage, EveryValueFromTheLogsOrTheRulesIsEscaped) {
    struct TCase {
        std::string Value;
        std::string Shown;
    };
    // Text that looks escaped already is escaped once more, so that it reads on the page as it
    // stood in the log. The escape character, which HTML does not allow, becomes U+FFFD, the three
    // bytes EF BF BD in UTF-8.
    const std::vector<TCase> cases = {
        {"<script>alert(1)</script>", "&lt;script&gt;alert(1)&lt;/script&gt;"},
        {"Q5\"A&B'", "Q5&quot;A&amp;B&#39;"},
        {"<img src=x onerror=x>", "&lt;img src=x onerror=x&gt;"},
        {"&lt;b&gt;", "&amp;lt;b&amp;gt;"},
        {"Q5\x1b[2J", "Q5\xEF\xBF\xBD[2J"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Value);
        // One value is used as the contest's name, the category, both calls, the date and the
        // country, so a single page tries all these places. The second entrant has no category,
        // which puts its row in a table of its own.
        const std::string page =
            Page(Rules(c.Value, {c.Value}), {Entrant(c.Value, 0, 10, 12), Entrant(c.Value, {}, 5)},
                 {.DateText = c.Value,
                  .ReportsFolder = "raporty",
                  .Reports = {{c.Value + ".log", "R.txt"}},
                  .CountryName = [&](std::string_view) { return c.Value; }});
        // The title, the heading, the date, the category and each call's row (one country: no
        // column of it).
        EXPECT_EQ(LinesWith(page, c.Shown).size(), 6U) << page;
        // Only the page's own markup: the escaped value's text is never a tag or an attribute.
        EXPECT_EQ(page.find(c.Value), std::string::npos) << page;
        // The page has no scripts or images of its own, so for any row of the table such a tag
        // could only come from a value.
        EXPECT_EQ(page.find("<script"), std::string::npos);
        EXPECT_EQ(page.find("<img"), std::string::npos);
    }
}

TEST(ResultsPage, WithTheCheckEachCallLinksToItsReportPercentEncoded) {
    const TContestRules rules = Rules("Zawody Q", {"SOAB"});
    // The better score is given second, so the expected order of the rows shows that the page
    // sorts them. The third entrant has no category.
    const std::vector<TEntrantScore> entrants = {
        Entrant("Q5AA", 0, 90, 100), Entrant("Q5B#%?", 0, 95, 95), Entrant("Q5CC", {}, 3, 3)};
    // The name of the report for Q5B#%? differs from its call, so the link has to be taken from
    // the map and cannot be built from the call.
    const std::string page = Page(rules, entrants,
                                  {.DateText = "21.12.2026",
                                   .ReportsFolder = "wyniki zawodów raporty",
                                   .Reports = {{"Q5AA.log", "Q5AA.txt"},
                                               {"Q5B#%?.log", "Q5B#%- (2).txt"},
                                               {"Q5CC.log", "Q5CC.txt"}},
                                   .CountryName = TestCountry});
    // Each byte outside the plain characters is encoded by itself: a space is %20 and the two
    // UTF-8 bytes of "ó" are %C3%B3. The slash between folder and file stays as it is.
    const std::string folder = "wyniki%20zawod%C3%B3w%20raporty/";
    // In the link # becomes %23 and % becomes %25, for a bare # would end the path and a bare %
    // would start an escape; the visible call keeps them. The last cell is the share lost in the
    // check: from 100 to 90 is 10,0 %, from 95 to 95 is 0,0 %. Places start from 1 again in the
    // second table.
    EXPECT_EQ(LinesWith(page, "<tr><td"),
              (std::vector<std::string>{
                  "<tr><td class=\"n\">1.</td><td><a href=\"" + folder +
                      "Q5B%23%25-%20%282%29.txt\">Q5B#%?</a></td><td class=\"n\">7</td>"
                      "<td class=\"n\">11</td><td class=\"n\">3</td><td class=\"n\">95</td>"
                      "<td class=\"n\">95</td><td class=\"n\">0,0 %</td></tr>",
                  "<tr><td class=\"n\">2.</td><td><a href=\"" + folder +
                      "Q5AA.txt\">Q5AA</a></td><td class=\"n\">7</td><td class=\"n\">11</td>"
                      "<td class=\"n\">3</td><td class=\"n\">90</td><td class=\"n\">100</td>"
                      "<td class=\"n\">10,0 %</td></tr>",
                  "<tr><td class=\"n\">1.</td><td><a href=\"" + folder +
                      "Q5CC.txt\">Q5CC</a></td><td class=\"n\">7</td><td class=\"n\">11</td>"
                      "<td class=\"n\">3</td><td class=\"n\">3</td><td class=\"n\">3</td>"
                      "<td class=\"n\">0,0 %</td></tr>",
              }));
    // The heading is expected twice, once for each table: the category and the entrants without
    // one.
    EXPECT_EQ(LinesWith(page, "<thead>"),
              std::vector<std::string>(
                  2, "<thead><tr><th class=\"n\">Miejsce</th><th>Znak</th><th class=\"n\">QSO</th>"
                     "<th class=\"n\">Punkty</th><th class=\"n\">Mnożniki</th>"
                     "<th class=\"n\">Wynik</th><th class=\"n\">Wynik z logu</th>"
                     "<th class=\"n\">Redukcja</th></tr></thead>"));
    // Entrants without a category come after the named ones, under a heading of their own.
    EXPECT_EQ(LinesWith(page, "<h2>"),
              (std::vector<std::string>{"<h2>SOAB</h2>", "<h2>bez kategorii</h2>"}));
    EXPECT_EQ(LinesWith(page, "class=\"data\""),
              std::vector<std::string>{
                  "<p class=\"data\">Wyniki z dnia 21.12.2026, po kontroli QSO.</p>"});
}

// An entrant made without a logged score has no checked one, which is what leaves out the links,
// the logged score and the reduction.
TEST(ResultsPage, WithoutTheCheckNoLinksAndNoColumnsOfTheCheck) {
    const std::string page = Page(
        Rules("Zawody Q", {"SOAB"}), {Entrant("Q5AA", 0, 12)},
        {.DateText = "21.12.2026", .ReportsFolder = {}, .Reports = {}, .CountryName = TestCountry});
    // Six cells instead of eight, and the call is plain text. The counts now come from the logged
    // score, the only one there is.
    EXPECT_EQ(LinesWith(page, "<tr><td"),
              std::vector<std::string>{
                  "<tr><td class=\"n\">1.</td><td>Q5AA</td><td class=\"n\">7</td>"
                  "<td class=\"n\">11</td><td class=\"n\">3</td><td class=\"n\">12</td></tr>"});
    EXPECT_EQ(page.find("<a "), std::string::npos);
    EXPECT_EQ(page.find("Wynik z logu"), std::string::npos);
    EXPECT_NE(page.find("Wyniki z dnia 21.12.2026, z logów bez kontroli QSO."), std::string::npos);
}

TEST(ResultsPage, TheCountryColumnOnlyWhereACategoryHoldsTwoCountries) {
    struct TCase {
        std::vector<std::string> Calls;
        std::vector<std::string> Countries; // of the rows; none: no column
    };
    const std::vector<TCase> cases = {
        {{"Q5AA", "Q7AA"}, {"Poland", "Fed. Rep. of Germany"}},
        {{"Q5AA", "Q5BB"}, {}},
        // A call the table cannot place is no second country.
        {{"Q5AA", "X9ZZ"}, {}},
        {{"Q5AA", "X9ZZ", "Q7AA"}, {"Poland", "", "Fed. Rep. of Germany"}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Calls.back());
        std::vector<TEntrantScore> entrants;
        for (std::size_t i = 0; i < c.Calls.size(); ++i) {
            // The falling scores 100, 99, 98 keep the rows in the order of the calls, so rows[i]
            // below belongs to Calls[i].
            entrants.push_back(Entrant(c.Calls[i], 0, static_cast<std::int64_t>(100 - i)));
        }
        const std::string page = Page(Rules("Zawody Q", {"SOAB"}), entrants,
                                      {.DateText = "1.1.2026",
                                       .ReportsFolder = {},
                                       .Reports = {},
                                       .CountryName = TestCountry});
        const std::vector<std::string> rows = LinesWith(page, "<tr><td");
        // A fatal check, because the loop below indexes the rows by the calls' positions.
        ASSERT_EQ(rows.size(), c.Calls.size());
        // Both ways at once: the column has to be there when the row expects countries and has to
        // be missing when it expects none.
        EXPECT_EQ(page.find("<th>Kraj</th>") != std::string::npos, !c.Countries.empty());
        for (std::size_t i = 0; i < c.Countries.size(); ++i) {
            // Once the column is shown, a call without a known country still gets its cell, left
            // empty; otherwise the cells after it would move one column to the left. When no
            // countries are expected the loop does not run.
            EXPECT_NE(rows[i].find("<td>" + c.Calls[i] + "</td><td>" + c.Countries[i] + "</td>"),
                      std::string::npos)
                << rows[i];
        }
    }
}

TEST(ResultsPage, ThePeriodIsTheCheckingSectionsElseTheDuration) {
    struct TCase {
        std::optional<std::string> Start, End;
        std::string Duration;
        std::string Shown; // empty: no period
    };
    // A start without an end is not enough for a period, so the second row falls back to the
    // duration. In a full period the T between date and time is shown as a space and UTC is added.
    const std::vector<TCase> cases = {
        {"2026-04-04T12:00", "2026-04-05T11:59", "24h",
         "<p class=\"okres\">Okres zawodów: 2026-04-04 12:00 – 2026-04-05 11:59 UTC</p>"},
        {"2026-04-04T12:00", std::nullopt, "24h",
         "<p class=\"okres\">Czas trwania zawodów: 24h</p>"},
        {std::nullopt, std::nullopt, "4h", "<p class=\"okres\">Czas trwania zawodów: 4h</p>"},
        {std::nullopt, std::nullopt, "", ""},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Shown);
        TContestRules rules = Rules("Zawody Q", {});
        rules.Duration = c.Duration;
        // The section is made only for rows that have a time, so the last two rows also try rules
        // without any checking section.
        if (c.Start || c.End) {
            rules.Checking.emplace();
            rules.Checking->PeriodStart = c.Start;
            rules.Checking->PeriodEnd = c.End;
        }
        const std::string page = Page(rules, {}, {});
        const std::vector<std::string> shown = LinesWith(page, "class=\"okres\"");
        // An expected empty text means no such line at all, not an empty paragraph.
        EXPECT_EQ(shown,
                  c.Shown.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.Shown});
    }
}

TEST(ResultsPage, StylesForPaperAndPhoneInsideAndNothingFetched) {
    const std::string page = Page(Rules("Zawody Q", {"SOAB"}), {Entrant("Q5AA", 0, 12)}, {});
    // Fragments the page has to contain to print and to read well on a phone: the A4 sheet, the
    // table head repeated on each printed page, and a wide table that scrolls inside its own box.
    for (const char* style :
         {"<meta charset=\"utf-8\">",
          "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">",
          "@page { size: A4;", "-webkit-text-size-adjust: 100%;", ".tabela { overflow-x: auto; }",
          "thead { display: table-header-group; }", "a { color: inherit;",
          "<div class=\"tabela\"><table>"}) {
        EXPECT_NE(page.find(style), std::string::npos) << style;
    }
    // Each of these would make the browser run or load something. Even a plain address in the
    // page's text would fail on "http".
    for (const char* outside : {"<script", "<link", "src=", "url(", "@import", "http"}) {
        EXPECT_EQ(page.find(outside), std::string::npos) << outside;
    }
    // The folder is kept and only the last extension is replaced, so the dots of the date stay in
    // the name.
    EXPECT_EQ(ResultsPageFor("/logi/zestawnik 21.12.2026.txt"),
              "/logi/zestawnik 21.12.2026 wyniki.html");
}
