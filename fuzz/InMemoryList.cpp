// SPDX-License-Identifier: GPL-3.0-or-later

#include "InMemoryList.h"

#include "LineCutter.h"
#include "ListLine.h"
#include "LogRules.h"
#include "TextEncoding.h"

std::vector<std::string> CutLog(std::string_view log) {
    std::vector<std::string> lines;
    auto keep = [&](std::string_view line) { lines.emplace_back(line); };
    TLineCutter cutter;
    // Feed returns false when the cutter wants no more of the log; Finish, which hands over what
    // is still pending, is then left out.
    if (cutter.Feed(log, keep)) {
        cutter.Finish(keep);
    }
    return lines;
}

TParticipantTable ScanLogs(const std::vector<std::string_view>& logs, const TListOptions& options,
                           const std::vector<bool>& ediNames) {
    TParticipantTable table;
    for (const std::string_view log : logs) {
        const std::size_t row = table.AddRow();
        // A list of flags shorter than the logs is allowed: a log without a flag counts as not
        // EDI. Rules, decoder and cutter are new for each log, so nothing carries over from the
        // one before.
        TLogRules rules(options, row < ediNames.size() && ediNames[row]);
        TLogDecoder decoder;
        TLineCutter cutter;
        const auto scan = [&](std::string_view line) { rules.Line(table, row, line); };
        if (cutter.Feed(decoder.Feed(log), scan)) {
            cutter.Finish(scan);
        }
        rules.Finish(table, row);
        // The decoder is asked only now, after the whole log has gone through it.
        FinishRow(table, row, decoder.CodePage(), decoder.Utf16());
    }
    // Decoding runs once over the whole table, after each row has been finished with its code
    // page.
    if (options.Utf8) {
        DecodeToUtf8(table);
    }
    return table;
}

std::vector<std::string> ListLines(const TParticipantTable& table, const TListOptions& options) {
    std::vector<std::string> lines;
    for (std::size_t row = 0; row < table.Rows.size(); ++row) {
        lines.push_back(WriteListLine(table, row, options));
    }
    return lines;
}
