// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "ReportMailing.h"

#include <condition_variable>
#include <cstddef>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

// A stand-in for SendReports that sends nothing: each letter with an address counts as sent, in
// turn, unless its address is refused with the server's reply; the progress is told after each.
// While gated it waits before each letter until the test lets one go, and a stop asked meanwhile
// ends it there, as between two messages.
class TFakeSending {
public:
    TSendOutcome operator()(const TMailing& mailing, const TSendOptions& options,
                            const std::function<void(std::size_t, std::size_t)>& progress);
    // Lets that many more letters go while gated.
    void Let(std::size_t letters);

    bool Gated = false;
    std::map<std::string, std::string> Refused; // address: the server's reply
    // What each sending was given, its stop left out.
    std::vector<TSendOptions> Given;

private:
    std::mutex Guard;
    std::condition_variable_any Moved;
    std::size_t Allowed = 0;
};

// Four checked logs, their reports to send: Q1AA, Q3CC and Q4DD with an address, Q2BBB without.
TMailing TestMailing();
