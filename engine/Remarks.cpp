#include "Remarks.h"

#include "TextHelpers.h"

#include <cstddef>
#include <string_view>
#include <unordered_map>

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
void AddSharedCallSigns(std::vector<TRemark>& remarks, const TParticipantTable& table) {
    std::vector<TRemark> calls;
    std::unordered_map<std::string, std::size_t> callIndex;
    for (const TParticipant& row : table.Rows) {
        const std::string& call = row.Fields[colCallSign];
        if (call.empty()) {
            continue;
        }
        std::string key = call;
        UpperCaseAscii(key);
        const auto [found, added] = callIndex.try_emplace(std::move(key), calls.size());
        if (added) {
            calls.push_back({TRemarkKind::SharedCallSign, call, {}});
        }
        calls[found->second].Files.push_back(row.File);
    }
    for (TRemark& call : calls) {
        if (call.Files.size() >= 2) {
            remarks.push_back(std::move(call));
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
    AddEachLog(remarks, table, TRemarkKind::NoCallSign,
               [](const TParticipant& row) { return row.Fields[colCallSign].empty(); });
    AddSharedCallSigns(remarks, table);
    AddEachLog(remarks, table, TRemarkKind::NoQsoLine,
               [](const TParticipant& row) { return row.QsoCount == 0; });
    AddEachLog(remarks, table, TRemarkKind::NoStartOfLog,
               [](const TParticipant& row) { return !row.StartOfLog; });
    AddEachLog(remarks, table, TRemarkKind::LongLine,
               [](const TParticipant& row) { return row.LineCut; });
    AddEachLog(remarks, table, TRemarkKind::LongValue,
               [](const TParticipant& row) { return row.ValueCapped; });
    if (table.Rows.empty()) {
        remarks.push_back({TRemarkKind::NoLogs, "", {}});
    }
    return remarks;
}
