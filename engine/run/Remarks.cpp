// SPDX-License-Identifier: GPL-3.0-or-later

#include "Remarks.h"

#include "EdiLines.h"
#include "TextHelpers.h"

#include <algorithm>
#include <compare>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>

namespace {

// The lists, and the workbook the program may write beside them, all start so.
constexpr std::string_view OwnFilePrefix = "zestawnik ";

// One remark of the kind for every log that has the problem.
template <class HasProblem>
void AddEachLog(std::vector<TRemark>& remarks, const TParticipantTable& table, TRemarkKind kind,
                HasProblem&& hasProblem) {
    for (const TParticipant& row : table.Rows) {
        if (hasProblem(row)) {
            remarks.push_back({kind, "", {row.File}});
        }
    }
}

// What groups a log with the others of its call sign: whether it is an EDI log, and an EDI log's
// band. One EDI file a band is the rule, so a call's logs of different bands are no remark.
std::string GroupBand(const TParticipant& row) {
    return row.Edi ? EdiBandKey(row.Band) : std::string();
}

// Every call sign found in two or more logs of one group (GroupBand), in the order of its first
// log and written as there. The rows are sorted by their call signs rather than hashed: a run over
// many logs then needs only their indexes and bands.
void AddSharedCallSigns(std::vector<TRemark>& remarks, const TParticipantTable& table) {
    const auto call = [&](std::size_t row) -> const std::string& {
        return table.Rows[row].Fields[colCallSign];
    };
    std::vector<std::string> bands(table.Rows.size());
    std::vector<std::size_t> order;
    for (std::size_t row = 0; row < table.Rows.size(); ++row) {
        if (!call(row).empty()) {
            order.push_back(row);
            bands[row] = GroupBand(table.Rows[row]);
        }
    }
    const auto compare = [&](std::size_t a, std::size_t b) {
        if (const auto kinds = table.Rows[a].Edi <=> table.Rows[b].Edi; std::is_neq(kinds)) {
            return kinds;
        }
        if (const auto calls = CompareIgnoreCase(call(a), call(b)); std::is_neq(calls)) {
            return calls;
        }
        return bands[a] <=> bands[b];
    };
    // Stable, so that each call sign's logs stay in reading order.
    std::ranges::stable_sort(
        order, [&](std::size_t a, std::size_t b) { return std::is_lt(compare(a, b)); });
    // Each shared call sign as the part of the order that holds its logs.
    std::vector<std::span<const std::size_t>> shared;
    for (auto first = order.begin(); first != order.end();) {
        const auto last = std::find_if(first + 1, order.end(), [&](std::size_t row) {
            return std::is_neq(compare(row, *first));
        });
        if (last - first >= 2) {
            shared.emplace_back(first, last);
        }
        first = last;
    }
    std::ranges::sort(shared, std::ranges::less{},
                      [](std::span<const std::size_t> logs) { return logs.front(); });
    for (const std::span<const std::size_t> logs : shared) {
        TRemark& remark =
            remarks.emplace_back(TRemark{TRemarkKind::SharedCallSign, call(logs.front()), {}});
        for (const std::size_t row : logs) {
            remark.Files.push_back(table.Rows[row].File);
        }
    }
}

// An EDI log whose claimed QSO count is not the count of its records.
void AddClaimedQsos(std::vector<TRemark>& remarks, const TParticipantTable& table) {
    for (const TParticipant& row : table.Rows) {
        if (row.Edi && !row.ClaimedQsos.empty() &&
            row.ClaimedQsos != std::to_string(row.QsoCount)) {
            remarks.push_back(
                {TRemarkKind::ClaimedQsos, "", {row.File}, row.ClaimedQsos, row.QsoCount});
        }
    }
}

} // namespace

std::vector<TRemark> FindRemarks(const TParticipantTable& table,
                                 const std::vector<TSkippedFile>& skippedFiles) {
    std::vector<TRemark> remarks;
    for (const TRemarkKind kind :
         {TRemarkKind::SkippedFile, TRemarkKind::SkippedCabrilloLog, TRemarkKind::SkippedEdiLog}) {
        for (const TSkippedFile& file : skippedFiles) {
            if (file.Kind == kind && !file.Name.starts_with(OwnFilePrefix)) {
                remarks.push_back({kind, "", {file.Name}});
            }
        }
    }
    // An empty file lacks everything a log has: that it is empty says it all.
    AddEachLog(remarks, table, TRemarkKind::EmptyFile,
               [](const TParticipant& row) { return row.Empty; });
    AddEachLog(remarks, table, TRemarkKind::NoCallSign, [](const TParticipant& row) {
        return !row.Empty && row.Fields[colCallSign].empty();
    });
    AddSharedCallSigns(remarks, table);
    AddEachLog(remarks, table, TRemarkKind::NoQsoLine,
               [](const TParticipant& row) { return !row.Empty && row.QsoCount == 0; });
    AddEachLog(remarks, table, TRemarkKind::NoStartOfLog,
               [](const TParticipant& row) { return !row.Empty && !row.Edi && !row.StartOfLog; });
    AddEachLog(remarks, table, TRemarkKind::NoReg1TestLine,
               [](const TParticipant& row) { return !row.Empty && row.Edi && !row.Reg1TestLine; });
    AddClaimedQsos(remarks, table);
    AddEachLog(remarks, table, TRemarkKind::LongLine,
               [](const TParticipant& row) { return row.LineCut; });
    AddEachLog(remarks, table, TRemarkKind::LongValue,
               [](const TParticipant& row) { return row.ValueCapped; });
    if (table.Rows.empty()) {
        remarks.push_back({TRemarkKind::NoLogs, "", {}});
    }
    return remarks;
}
