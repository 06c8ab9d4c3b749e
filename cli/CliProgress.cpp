// SPDX-License-Identifier: GPL-3.0-or-later

#include "CliProgress.h"

#include "Console.h"
#include "TextEncoding.h"

#include <algorithm>

namespace {

// Progress is worth showing only on a terminal and only when there is something to wait for.
constexpr std::size_t ProgressThreshold = 200;

// The width to keep to when the terminal gives none.
constexpr std::size_t DefaultColumns = 80;

} // namespace

TCliProgress::TCliProgress(std::FILE* stream) : Stream(stream), OnTerminal(IsTerminal(stream)) {}

TCliProgress::~TCliProgress() {
    Clear();
}

void TCliProgress::Begin(const std::vector<bool>& entryIsLog) {
    LogsBefore.clear();
    if (!OnTerminal) {
        return;
    }
    // The run walks every entry of the folder; the line counts only the logs among them.
    LogsBefore.reserve(entryIsLog.size() + 1);
    std::size_t logs = 0;
    LogsBefore.push_back(logs);
    for (const bool isLog : entryIsLog) {
        logs += isLog ? 1 : 0;
        LogsBefore.push_back(logs);
    }
}

void TCliProgress::Reach(std::size_t entry) {
    if (LogsBefore.empty() || LogsBefore.back() < ProgressThreshold) {
        return;
    }
    if (entry + 2 == LogsBefore.size()) {
        // The list is written next, perhaps to standard output on this same terminal: the
        // line has to be gone before it, not after.
        Clear();
        return;
    }
    const std::size_t read = LogsBefore[std::min(entry, LogsBefore.size() - 1)];
    const std::size_t logs = LogsBefore.back();
    const int percent = static_cast<int>(read * 100 / logs);
    if (percent == ShownPercent) {
        return;
    }
    ShownPercent = percent;
    Draw("Czytanie logów: " + std::to_string(read) + " z " + std::to_string(logs) + " (" +
         std::to_string(percent) + "%)");
}

void TCliProgress::Draw(const std::string& text) {
    // Asked each time, since the terminal may be narrowed meanwhile. The last column is left
    // free: a character there makes some terminals wrap, and the line would no longer redraw in
    // place.
    const std::size_t width = TerminalColumns(Stream);
    const std::string line(FirstCodePoints(text, (width == 0 ? DefaultColumns : width) - 1));
    const std::size_t columns = CodePointCount(line);
    // Spaces over what a longer line drew before.
    const std::string blank(ShownColumns > columns ? ShownColumns - columns : 0, ' ');
    // Appended, not added up: GCC 12 warns of a false overlap in "\r" + line.
    std::string shown(1, '\r');
    shown += line;
    shown += blank;
    WriteText(Stream, shown);
    std::fflush(Stream);
    ShownColumns = columns;
}

void TCliProgress::Clear() {
    if (ShownPercent >= 0) {
        std::string shown(ShownColumns + 2, ' ');
        shown.front() = '\r';
        shown.back() = '\r';
        WriteText(Stream, shown);
        std::fflush(Stream);
    }
    ShownPercent = -1;
    ShownColumns = 0;
}
