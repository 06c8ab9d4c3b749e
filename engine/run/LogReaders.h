// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "ListOptions.h"
#include "ParticipantTable.h"
#include "crosscheck/CheckInput.h"
#include "scores/EntrantScores.h"

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <exception>
#include <filesystem>
#include <memory>
#include <mutex>
#include <stop_token>
#include <string>
#include <thread>
#include <utility>
#include <vector>

// Reads the named logs of one folder into the table's rows, one row each in the order of the
// names, on the caller's thread and up to jobs - 1 worker threads. The workers take the next
// unread log by turns; the caller takes the rows in order, reading logs itself while it waits.
// Workers the system cannot start (no thread or no memory for one) are done without.
// The workers touch nothing but the logs, the rows and their own buffers: the caller alone
// tells the run's progress. Destroying the readers stops the workers after their current log.
class TLogReaders {
public:
    // With the check's input, each log's QSO lines (an EDI log's records) are gathered too, on
    // the thread that reads it, and join the input in order as its row is taken.
    // With headerLines too, each log of the input keeps there the lines of its header that the
    // scores read (IsScoresHeaderLine), each ended by '\n', in the input's order of the logs: the
    // scores then need not read the log again for them.
    TLogReaders(const std::filesystem::path& folder, const std::vector<std::string>& names,
                const TListOptions& options, std::size_t jobs, TParticipantTable& table,
                TCheckInput* check = nullptr, THeaderLines* headerLines = nullptr);
    TLogReaders(const TLogReaders&) = delete;
    TLogReaders& operator=(const TLogReaders&) = delete;
    ~TLogReaders();

    // Returns once log k's row is in the table (and its QSO lines in the check's input); a failure
    // to read log k is thrown here, as it was thrown while reading it.
    void Take(std::size_t k);
    // After every row has been taken: widens the table's columns to every value read, and lays
    // out the check's QSO lines on the readers' threads.
    void Finish();

private:
    // What each reading thread keeps for itself: a one-row table it scans into, whose widths
    // grow with every log the thread reads, the path of its log and the buffer it reads through.
    struct TReader {
        TParticipantTable Scratch;
        std::filesystem::path Log;
        std::vector<char> Buffer;
        std::string Kept; // the header lines of its log for the scores, its room reused
    };

    static TReader NewReader(const std::filesystem::path& folder);
    // Starts one more worker with a reader of its own; false when the system cannot.
    bool StartWorker(const std::filesystem::path& folder);
    void Work(const std::stop_token& stop, TReader& reader);
    // With the check, waits until the next log is near enough the last one taken; false when the
    // readers are stopping.
    bool WaitForRoom(const std::stop_token& stop);
    // Reads the next log no thread has taken yet; false when none is left.
    bool ReadNext(TReader& reader);

    const std::vector<std::string>& Names;
    TListOptions Options;
    TParticipantTable& Table;
    std::vector<std::exception_ptr> Failures;
    TCheckInput* Check;
    // Each log's QSO lines, from its reading until it is taken. The workers keep within
    // LogsAhead of the last log taken, so that a caller held up (by a long log of its own) does
    // not leave every log of the folder read and waiting.
    std::vector<std::unique_ptr<TLogQsos>> Qsos;
    // Where each log's lines can be read again, for the check's reports.
    std::vector<TLogSource> Sources;
    // Where each log's header lines for the scores are in HeaderLines' text; where asked.
    std::vector<std::pair<std::size_t, std::size_t>> KeptLines;
    THeaderLines* HeaderLines;
    std::mutex KeptMutex;
    static constexpr std::size_t LogsAhead = 64;
    // A worker that has waited goes on once a quarter of them has been taken, so that the caller
    // wakes the waiting workers now and then, not for every log; it wakes them only when there
    // are any.
    static constexpr std::size_t LogsResumed = LogsAhead / 4;
    bool RoomAhead(std::size_t free) const {
        return Next.load(std::memory_order_relaxed) + free <= Taken + LogsAhead;
    }
    std::mutex TakenMutex;
    std::condition_variable_any LogTaken;
    std::size_t Taken = 0;
    std::size_t Waiting = 0; // workers waiting for room
    std::unique_ptr<std::atomic<bool>[]> Read;
    // The caller waits here for a row a worker is reading. Not std::atomic::wait: built with
    // MinGW-w64, where GCC 12's has no futex to use, runs now and then hung in it for good.
    std::mutex ReadMutex;
    std::condition_variable RowRead;
    std::atomic<std::size_t> Next = 0;
    // The caller's reader first; never resized once the workers run.
    std::vector<TReader> Readers;
    std::vector<std::jthread> Workers;
};
