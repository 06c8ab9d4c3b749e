// SPDX-License-Identifier: GPL-3.0-or-later

#include "EntrantScores.h"

#include "CheckScoresOf.h"
#include "PlacedCalls.h"
#include "QsoProperties.h"
#include "RuleMatch.h"
#include "RulesBands.h"
#include "ScoreText.h"

#include "FileError.h"
#include "FileReasons.h"
#include "LogFile.h"
#include "ParallelTasks.h"
#include "Utf8Path.h"
#include "crosscheck/CheckInput.h"
#include "crosscheck/CrossCheck.h"
#include "crosscheck/EntrantReport.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <vector>

namespace {

constexpr std::string_view EdiSection = "PSect=";
constexpr std::string_view EdiClaimedScore = "CToSc=";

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
    case TQsoStatus::Open: // never once the check is done
        break;
    }
    return TCheckStatus::OutsidePeriod;
}

// Keeps a header line's tag that the ranking needs: an EDI log's section stands for its category.
void TakeHeaderTag(const TCheckLog& log, std::string_view line, TEntryTags& tags) {
    if (!log.Edi) {
        TakeEntryTag(line, tags);
    } else if (line.starts_with(EdiSection)) {
        tags.Category = UpperAscii(TrimBlanks(line.substr(EdiSection.size())));
    } else if (line.starts_with(EdiClaimedScore)) {
        tags.ClaimedScore = std::string(TrimBlanks(line.substr(EdiClaimedScore.size())));
    }
}

// Where a scored QSO's exchange is in the log: the check's QSO, and the scored one's index.
struct TWantedExchange {
    std::uint32_t Qso;
    std::size_t Scored;
};

// Reads the log once more for the wanted QSOs' received exchanges, in the order of its lines.
void ReadExchanges(const std::filesystem::path& file, const TCheckInput& input,
                   const TCheckLog& log, std::span<const TWantedExchange> wanted,
                   std::vector<TScoredQso>& qsos, std::span<char> room,
                   std::vector<std::string_view>& tokens) {
    std::size_t w = 0;
    const TLogLinesRead read =
        ReadLogLines(file, room, [&](std::string_view line, std::uint64_t offset) {
            if (w == wanted.size() || input.Offsets()[wanted[w].Qso] != offset) {
                return;
            }
            if (const auto exchanges = ExchangesOfLine(log, line, tokens)) {
                qsos[wanted[w].Scored].TheirExchange.assign(exchanges->Received.begin(),
                                                            exchanges->Received.end());
            }
            ++w;
        });
    if (!(read.Identity == log.Source.Identity) || w != wanted.size()) {
        throw TFileError("Log", file, FileProblemError(TFileProblem::ChangedDuringCheck));
    }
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

// A thread's names of the input's bands and modes as the rules name them, each made once.
// A name returned holds until the next is asked for.
class TRulesNames {
public:
    explicit TRulesNames(const TCheckInput& input) : Input(input) {}

    const std::string& Band(std::uint16_t id) {
        return Named(Bands, id, [&] { return RulesBandName(Input.BandName(id)); });
    }
    const std::string& Mode(std::uint16_t id) {
        return Named(Modes, id, [&] { return RulesModeName(Input.Mode(id)); });
    }

private:
    // The input holds few bands and modes: each id's name sits at the id.
    template <class Name>
    static const std::string& Named(std::vector<std::optional<std::string>>& names,
                                    std::uint16_t id, Name&& name) {
        if (id >= names.size()) {
            names.resize(std::size_t{id} + 1);
        }
        if (!names[id]) {
            names[id] = name();
        }
        return *names[id];
    }

    const TCheckInput& Input;
    std::vector<std::optional<std::string>> Bands, Modes;
};

// The names of the ids, as a set.
std::set<std::string> NamesOf(const std::vector<std::uint16_t>& ids, TRulesNames& names,
                              const std::string& (TRulesNames::*name)(std::uint16_t)) {
    std::set<std::string> named;
    for (std::uint16_t id : ids) {
        named.insert((names.*name)(id));
    }
    return named;
}

// Adds the id to the few ids, once.
void AddId(std::vector<std::uint16_t>& ids, std::uint16_t id) {
    if (std::find(ids.begin(), ids.end(), id) == ids.end()) {
        ids.push_back(id);
    }
}

// Scores one log; none for a log the check left unchecked.
std::optional<TEntrantScore> ScoreEntrant(
    const TContestRules& rules, const TScoreLookup& lookup, const TPlacedCalls& placed,
    std::span<const TScoringRule* const> exchangeRules, const std::filesystem::path& folder,
    const TCheckInput& input, std::string_view headerLines, const TCheckResult* result,
    const std::vector<int>& callLogs, std::size_t l, TRulesNames& names, std::span<char> room,
    std::vector<std::string_view>& tokens, TCheckScores* check, TQsoMarks* marks) {
    const TCheckLog& log = input.Logs()[l];
    if (result != nullptr && !result->Logs[l].Checked) {
        return std::nullopt;
    }
    TEntrantScore entrant;
    entrant.File = log.File;
    entrant.Call = UpperAscii(log.CallSign);
    std::vector<TScoredQso> qsos;
    qsos.reserve(log.Count);
    std::vector<std::uint32_t> lines; // the check's QSO of each scored one, where marked
    const bool marked = result != nullptr && marks != nullptr && marks->Wanted();
    std::vector<std::uint16_t> bandIds, modeIds;
    // A QSO's exchange is read only where a rule that asks for it may apply, as far as the
    // stations' places and the band tell: the station's own side is the log's.
    std::optional<TCallPlace> myPlace;
    std::string myPrefix;
    const TScoredStation caller{entrant.Call, "", "", "", {}};
    std::vector<const TScoringRule*> ownExchangeRules;
    if (!exchangeRules.empty()) {
        myPlace = lookup.Place(entrant.Call).value_or(TCallPlace{});
        myPrefix = lookup.WpxPrefix(entrant.Call);
        const TScoredQso none;
        const TQsoProperties own(rules, caller, *myPlace, myPrefix, none, lookup);
        for (const TScoringRule* rule : exchangeRules) {
            if (OwnSideScore(*rule, own) >= 0) {
                ownExchangeRules.push_back(rule);
            }
        }
    }
    // The header's tags, kept from the log's reading, in the order of its lines.
    while (!headerLines.empty()) {
        const std::size_t lineEnd = std::min(headerLines.find('\n'), headerLines.size());
        TakeHeaderTag(log, headerLines.substr(0, lineEnd), entrant.Tags);
        headerLines.remove_prefix(std::min(lineEnd + 1, headerLines.size()));
    }
    std::vector<TWantedExchange> wanted;
    for (std::uint32_t q = log.First; q < log.First + log.Count; ++q) {
        const TQso& qso = input.Qsos()[q];
        if (!qso.Readable()) {
            continue;
        }
        TScoredQso scored;
        scored.TheirCall = std::string(input.Call(qso.Partner));
        scored.Band = names.Band(qso.Band);
        scored.Mode = names.Mode(qso.Mode);
        scored.TheirPlaced = &placed.Of(qso.Partner);
        scored.TheirCallId = qso.Partner;
        if (!ownExchangeRules.empty() &&
            MayApplyAny(ownExchangeRules,
                        TQsoProperties(rules, caller, *myPlace, myPrefix, scored, lookup),
                        scored.Band)) {
            wanted.push_back({q, qsos.size()});
        }
        scored.CallInLogs = callLogs[qso.Partner];
        if (result != nullptr) {
            scored.Status = CheckStatusOf(result->Qsos[q]);
        }
        AddId(bandIds, qso.Band);
        AddId(modeIds, qso.Mode);
        qsos.push_back(std::move(scored));
        if (marked) {
            lines.push_back(q);
        }
    }
    if (!wanted.empty()) {
        ReadExchanges(folder / PathFromUtf8(log.File), input, log, wanted, qsos, room, tokens);
    }
    if (log.Edi) {
        entrant.Tags.Locator = log.EdiLocator;
    }
    const TScoredStation station{entrant.Call, "", "", entrant.Tags.Locator, {}};
    // Valued once, then tallied as checked and as logged; only the sums are kept, each QSO's
    // score being, over a contest's logs, the largest part of a run's memory: a checked QSO's
    // points and multipliers go to the QSO sheet's few bytes a QSO.
    std::vector<std::string> multiValues;
    const std::vector<TQsoValue> values =
        ValueQsos(rules, station, qsos, lookup, marked ? &multiValues : nullptr);
    if (result != nullptr) {
        entrant.Checked = TallyLog(rules, qsos, values, true, marked);
        if (marked) {
            marks->Mark(lines, entrant.Checked->Qsos, values, multiValues);
            entrant.Checked->Qsos = std::vector<TQsoScore>();
        }
    }
    entrant.Logged = TallyLog(rules, qsos, values, false, false);
    if (check != nullptr && entrant.Checked) {
        check->Logs[l] = ReportScoreOf(entrant.Logged, *entrant.Checked, entrant.Tags.ClaimedScore);
        check->Logs[l]->Unplaced =
            UnplacedCallsOf(lookup.Place(entrant.Call).has_value(), qsos, values);
    }
    entrant.Category = RankingCategory(rules, entrant.Tags);
    if (!entrant.Category) {
        // Rules of no category rank every log in one table: no log is out of place there.
        if (!rules.Categories.empty()) {
            const std::string category = CategoryText(entrant.Tags);
            entrant.Remark =
                "Log " + log.File +
                (category.empty() ? ": brak kategorii w logu," : ": kategoria " + category) +
                " nie pasuje do żadnej kategorii zasad " + rules.Identifier + ".";
        }
    } else if (const std::string broken = CategoryBreak(
                   rules.Categories[*entrant.Category], NamesOf(bandIds, names, &TRulesNames::Band),
                   NamesOf(modeIds, names, &TRulesNames::Mode));
               !broken.empty()) {
        entrant.Remark = "Log " + log.File + ": kategoria " +
                         rules.Categories[*entrant.Category].Name + ", a " + broken + ".";
    }
    return entrant;
}

} // namespace

bool IsScoresHeaderLine(std::string_view line) {
    return IsEntryTagLine(line) || line.starts_with(EdiSection) ||
           line.starts_with(EdiClaimedScore);
}

std::vector<TEntrantScore> ScoreEntrants(const TContestRules& rules, const TScoreLookup& lookup,
                                         const std::filesystem::path& folder,
                                         const TCheckInput& input, const THeaderLines& headerLines,
                                         const TCheckResult* result, std::size_t jobs,
                                         TCheckScores* check) {
    const std::vector<int> callLogs = LogsOfCalls(input);
    std::optional<TQsoMarks> marks;
    if (check != nullptr) {
        check->Logs.resize(input.Logs().size());
        marks.emplace(*check);
    }
    std::vector<std::string_view> calls(input.CallCount());
    for (std::uint32_t id = 0; id < calls.size(); ++id) {
        calls[id] = input.Call(id);
    }
    const TPlacedCalls placed(lookup, calls, jobs);
    const std::vector<const TScoringRule*> exchangeRules = ExchangeReadingRules(rules);
    // Scored in place, then the unscored ones taken out: the scores are held once.
    std::vector<TEntrantScore> entrants(input.Logs().size());
    std::vector<char> scored(entrants.size());
    RunInPieces(entrants.size(), jobs, [&](std::size_t first, std::size_t last) {
        const auto room = std::make_unique<char[]>(LogReadBufferSize);
        std::vector<std::string_view> tokens;
        TRulesNames names(input);
        for (std::size_t l = first; l < last; ++l) {
            if (auto entrant = ScoreEntrant(rules, lookup, placed, exchangeRules, folder, input,
                                            headerLines.Of(l), result, callLogs, l, names,
                                            {room.get(), LogReadBufferSize}, tokens, check,
                                            marks ? &*marks : nullptr)) {
                entrants[l] = std::move(*entrant);
                scored[l] = 1;
            }
        }
    });
    std::size_t kept = 0;
    for (std::size_t l = 0; l < entrants.size(); ++l) {
        if (scored[l] != 0) {
            if (kept != l) {
                entrants[kept] = std::move(entrants[l]);
            }
            ++kept;
        }
    }
    entrants.resize(kept);
    return entrants;
}
