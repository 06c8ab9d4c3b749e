// SPDX-License-Identifier: GPL-3.0-or-later

#include "EntrantScores.h"

#include "RulesBands.h"
#include "ScoreText.h"

#include "LogFile.h"
#include "Utf8Path.h"
#include "crosscheck/CheckInput.h"
#include "crosscheck/CrossCheck.h"
#include "crosscheck/EntrantReport.h"
#include "crosscheck/QuotedLines.h"

#include <memory>
#include <set>

namespace {

// What the check's verdict costs by the rules' names: none for a QSO that counts as logged.
std::optional<TCheckStatus> CheckStatusOf(const TQsoVerdict& verdict) {
    switch (verdict.Status) {
    case TQsoStatus::Confirmed:
        if ((verdict.Flags & qfReceivedDiffers) != 0) {
            return TCheckStatus::ExchangeError;
        }
        if ((verdict.Flags & qfClockOffset) != 0) {
            return TCheckStatus::ClockOffset;
        }
        return std::nullopt;
    case TQsoStatus::NotInLog:
        return TCheckStatus::NotInLog;
    case TQsoStatus::BustedCall:
        return TCheckStatus::BustedCall;
    case TQsoStatus::Unique:
        return TCheckStatus::Unique;
    case TQsoStatus::NoPartnerLog:
        return TCheckStatus::NoLog;
    case TQsoStatus::Dupe:
        return TCheckStatus::Dupe;
    case TQsoStatus::OutsidePeriod:
    case TQsoStatus::Unreadable:
    case TQsoStatus::UncheckedLog:
        break;
    }
    return TCheckStatus::OutsidePeriod;
}

// The header's tags the ranking needs: an EDI log's section stands for its category.
TEntryTags EntryTagsOf(const std::filesystem::path& file, const TCheckLog& log,
                       std::span<char> room) {
    TEntryTags tags;
    ReadLogLines(file, room, [&](std::string_view line) {
        if (!log.Edi) {
            TakeEntryTag(line, tags);
        } else if (line.starts_with("PSect=")) {
            tags.Category = UpperAscii(TrimBlanks(line.substr(6)));
        } else if (line.starts_with("CToSc=")) {
            tags.ClaimedScore = std::string(TrimBlanks(line.substr(6)));
        }
    });
    if (log.Edi) {
        tags.Locator = log.EdiLocator;
    }
    return tags;
}

// How many logs hold a QSO with each call id.
std::vector<int> LogsOfCalls(const TCheckInput& input) {
    std::vector<int> logs(input.CallCount());
    std::vector<std::uint32_t> lastLog(input.CallCount(), NoId);
    for (const TQso& qso : input.Qsos()) {
        if (qso.Readable() && lastLog[qso.Partner] != qso.Log) {
            lastLog[qso.Partner] = qso.Log;
            ++logs[qso.Partner];
        }
    }
    return logs;
}

} // namespace

std::vector<TEntrantScore> ScoreEntrants(const TContestRules& rules, const TScoreLookup& lookup,
                                         const std::filesystem::path& folder,
                                         const TCheckInput& input, const TCheckResult* result) {
    std::vector<TEntrantScore> entrants;
    const std::vector<int> callLogs = LogsOfCalls(input);
    const std::unique_ptr<TQuotedLines> lines = QuotedLinesOfLogs(folder, input);
    const auto room = std::make_unique<char[]>(LogReadBufferSize);
    std::vector<std::string_view> tokens;
    for (std::size_t l = 0; l < input.Logs().size(); ++l) {
        const TCheckLog& log = input.Logs()[l];
        if (result != nullptr && !result->Logs[l].Checked) {
            continue;
        }
        TEntrantScore entrant;
        entrant.File = log.File;
        entrant.Call = UpperAscii(log.CallSign);
        const std::filesystem::path file = folder / PathFromUtf8(log.File);
        entrant.Tags = EntryTagsOf(file, log, {room.get(), LogReadBufferSize});
        const TScoredStation station{entrant.Call, "", "", entrant.Tags.Locator, {}};
        std::vector<TScoredQso> qsos;
        std::set<std::string> bands, modes;
        for (std::uint32_t q = log.First; q < log.First + log.Count; ++q) {
            const TQso& qso = input.Qsos()[q];
            if (!qso.Readable()) {
                continue;
            }
            TScoredQso scored;
            scored.TheirCall = std::string(input.Call(qso.Partner));
            scored.Band = RulesBandName(input.BandName(qso.Band));
            scored.Mode = RulesModeName(input.Mode(qso.Mode));
            if (const auto exchanges = ExchangesOfLine(log, lines->Line(q), tokens)) {
                for (std::string_view field : exchanges->Received) {
                    scored.TheirExchange.emplace_back(field);
                }
            }
            scored.CallInLogs = callLogs[qso.Partner];
            if (result != nullptr) {
                scored.Status = CheckStatusOf(result->Qsos[q]);
            }
            bands.insert(scored.Band);
            modes.insert(scored.Mode);
            qsos.push_back(std::move(scored));
        }
        if (result != nullptr) {
            entrant.Checked = ScoreLog(rules, station, qsos, lookup);
            for (TScoredQso& qso : qsos) {
                qso.Status.reset();
            }
        }
        entrant.Logged = ScoreLog(rules, station, qsos, lookup);
        entrant.Category = RankingCategory(rules, entrant.Tags);
        if (!entrant.Category) {
            entrant.Remark = "Log " + log.File + ": kategoria " + CategoryText(entrant.Tags) +
                             " nie pasuje do żadnej kategorii zasad " + rules.Identifier + ".";
        } else if (const std::string broken =
                       CategoryBreak(rules.Categories[*entrant.Category], bands, modes);
                   !broken.empty()) {
            entrant.Remark = "Log " + log.File + ": kategoria " +
                             rules.Categories[*entrant.Category].Name + ", a " + broken + ".";
        }
        entrants.push_back(std::move(entrant));
    }
    return entrants;
}
