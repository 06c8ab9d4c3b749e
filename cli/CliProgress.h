// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "RunProgress.h"

#include <cstddef>
#include <cstdio>
#include <string>
#include <vector>

// The command line's progress: when the stream (standard error) is a terminal, a one-line
// indicator that counts the logs read, fits the terminal's width and is redrawn in place; gone
// again before the list can reach the same terminal, and when the object goes (a failed run's
// message comes after it).
class TCliProgress : public TRunProgress {
public:
    explicit TCliProgress(std::FILE* stream);
    ~TCliProgress() override;
    TCliProgress(const TCliProgress&) = delete;
    TCliProgress& operator=(const TCliProgress&) = delete;

    void Begin(const std::vector<bool>& entryIsLog) override;
    void Reach(std::size_t entry) override;

private:
    void Draw(const std::string& text);
    void Clear();

    std::FILE* Stream;
    bool OnTerminal;
    int ShownPercent = -1;
    // How many of the entries before each position are logs, and at the end how many there are.
    std::vector<std::size_t> LogsBefore;
    // The columns the line takes on the terminal.
    std::size_t ShownColumns = 0;
};
