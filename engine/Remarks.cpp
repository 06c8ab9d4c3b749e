// SPDX-License-Identifier: GPL-3.0-or-later

#include "Remarks.h"

#include "TextHelpers.h"

#include <algorithm>
#include <compare>
#include <cstddef>
#include <span>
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

// Every call sign found in two or more logs, in the order of its first log and written as there.
// The rows are sorted by their call signs rather than hashed: a run over many logs then needs
// only their indexes.
void AddSharedCallSigns(std::vector<TRemark>& remarks, const TParticipantTable& table) {
    const auto call = [&](std::size_t row) -> const std::string& {
        return table.Rows[row].Fields[colCallSign];
    };
    std::vector<std::size_t> order;
    for (std::size_t row = 0; row < table.Rows.size(); ++row) {
        if (!call(row).empty()) {
            order.push_back(row);
        }
    }
    // Stable, so that each call sign's logs stay in reading order.
    std::ranges::stable_sort(order, [&](std::size_t a, std::size_t b) {
        return std::is_lt(CompareIgnoreCase(call(a), call(b)));
    });
    // Each shared call sign as the part of the order that holds its logs.
    std::vector<std::span<const std::size_t>> shared;
    for (auto first = order.begin(); first != order.end();) {
        const auto last = std::find_if(first + 1, order.end(), [&](std::size_t row) {
            return std::is_neq(CompareIgnoreCase(call(row), call(*first)));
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

} // namespace

std::vector<TRemark> FindRemarks(const TParticipantTable& table,
                                 const std::vector<std::string>& skippedFiles) {
    std::vector<TRemark> remarks;
    for (const std::string& file : skippedFiles) {
        if (!file.starts_with(OwnFilePrefix)) {
            remarks.push_back({TRemarkKind::SkippedFile, "", {file}});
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
               [](const TParticipant& row) { return !row.Empty && !row.StartOfLog; });
    AddEachLog(remarks, table, TRemarkKind::LongLine,
               [](const TParticipant& row) { return row.LineCut; });
    AddEachLog(remarks, table, TRemarkKind::LongValue,
               [](const TParticipant& row) { return row.ValueCapped; });
    if (table.Rows.empty()) {
        remarks.push_back({TRemarkKind::NoLogs, "", {}});
    }
    return remarks;
}
