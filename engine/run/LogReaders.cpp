// SPDX-License-Identifier: GPL-3.0-or-later

#include "LogReaders.h"

#include "FileError.h"
#include "FileReasons.h"
#include "FolderListing.h"
#include "LogFile.h"
#include "LogRules.h"
#include "Platform.h"
#include "Utf8Path.h"

#include <algorithm>
#include <new>
#include <system_error>

namespace {

// Reads one log into its row through the buffer, the end of the log's work included, and its QSO
// lines into qsos when there are any to gather, its calls shared with the check's input, and
// where its lines can be read again into source. Memory running out stops the run like any
// failure to read that log.
void ReadLog(const std::filesystem::path& path, const std::string& name,
             const TListOptions& options, std::span<char> buffer, TParticipantTable& table,
             std::size_t row, TCheckInput* check, TLogQsos* qsos, TLogSource* source,
             std::string* kept) {
    try {
        TLogRules rules(options, IsEdiFileName(name));
        const TLogLinesRead read =
            ReadLogLines(path, buffer, [&](std::string_view line, std::uint64_t offset) {
                rules.Line(table, row, line);
                if (qsos != nullptr) {
                    qsos->Take(line, offset);
                }
                if (kept != nullptr && IsScoresHeaderLine(line)) {
                    kept->append(line);
                    kept->push_back('\n');
                }
            });
        table.Rows[row].LineCut = read.LineCut;
        table.Rows[row].Empty = read.Empty;
        rules.Finish(table, row);
        FinishRow(table, row, read.CodePage, read.Utf16);
        if (qsos != nullptr) {
            // Here, on the reading threads, rather than by the caller, who adds the logs in turn.
            check->Share(*qsos);
            *source = {read.Identity, read.TextStart, read.Utf16};
        }
    } catch (const std::bad_alloc&) {
        throw TFileError("Nie można odczytać pliku", path,
                         std::make_error_code(std::errc::not_enough_memory));
    }
}

} // namespace

TLogReaders::TLogReaders(const std::filesystem::path& folder, const std::vector<std::string>& names,
                         const TListOptions& options, std::size_t jobs, TParticipantTable& table,
                         TCheckInput* check, THeaderLines* headerLines)
    : Names(names), Options(options), Table(table), Failures(names.size()), Check(check),
      Qsos(check == nullptr ? 0 : names.size()), Sources(Qsos.size()),
      KeptLines(check != nullptr && headerLines != nullptr ? names.size() : 0),
      HeaderLines(KeptLines.empty() ? nullptr : headerLines),
      Read(std::make_unique<std::atomic<bool>[]>(names.size())) {
    Table.Rows.resize(names.size());
    const std::size_t threads =
        std::clamp<std::size_t>(jobs, 1, std::max<std::size_t>(names.size(), 1));
    Readers.reserve(threads);
    Workers.reserve(threads - 1);
    Readers.push_back(NewReader(folder));
    for (std::size_t i = 1; i < threads; ++i) {
        if (!StartWorker(folder)) {
            break;
        }
    }
}

bool TLogReaders::StartWorker(const std::filesystem::path& folder) {
    // A thread the system does not start (a limit on a user's threads, little address space left)
    // leaves its logs to the threads that run, down to the caller's alone.
    try {
        TReader& reader = Readers.emplace_back(NewReader(folder));
        Workers.emplace_back([this, &reader](const std::stop_token& stop) { Work(stop, reader); });
        return true;
    } catch (const std::system_error&) {
        Readers.resize(Workers.size() + 1);
        return false;
    } catch (const std::bad_alloc&) {
        Readers.resize(Workers.size() + 1);
        return false;
    }
}

TLogReaders::TReader TLogReaders::NewReader(const std::filesystem::path& folder) {
    TReader reader;
    reader.Scratch.AddRow();
    reader.Buffer.resize(LogReadBufferSize);
    // One path for each thread, its last part replaced for every log: building folder / name
    // afresh parses the whole path and allocates for each log.
    reader.Log = folder / "log";
    return reader;
}

TLogReaders::~TLogReaders() {
    for (std::jthread& worker : Workers) {
        worker.request_stop();
    }
}

void TLogReaders::Take(std::size_t k) {
    while (!Read[k].load(std::memory_order_acquire)) {
        if (!ReadNext(Readers.front())) {
            std::unique_lock lock(ReadMutex);
            RowRead.wait(lock, [&] { return Read[k].load(std::memory_order_acquire); });
        }
    }
    if (Failures[k]) {
        std::rethrow_exception(Failures[k]);
    }
    if (Check != nullptr) {
        const TParticipant& row = Table.Rows[k];
        const std::size_t added = Check->Logs().size();
        Check->AddLog(Names[k], row.Fields[colCallSign], *Qsos[k], row.CodePage, Sources[k]);
        Qsos[k].reset();
        // Kept only for a log the input took in.
        if (HeaderLines != nullptr && Check->Logs().size() > added) {
            HeaderLines->Add(KeptLines[k].first, KeptLines[k].second);
        }
        bool wake = false;
        {
            const std::lock_guard lock(TakenMutex);
            Taken = k + 1;
            wake = Waiting > 0 && RoomAhead(LogsResumed);
        }
        if (wake) {
            LogTaken.notify_all();
        }
    }
}

void TLogReaders::Finish() {
    Workers.clear();
    if (Check != nullptr) {
        Check->Finish(Readers.size());
    }
    for (const TReader& reader : Readers) {
        for (std::size_t column = 0; column < FieldCount; ++column) {
            Table.Widths[column] = std::max(Table.Widths[column], reader.Scratch.Widths[column]);
        }
        for (std::size_t column = 0; column < colQsoCount; ++column) {
            Table.Utf8Widths[column] =
                std::max(Table.Utf8Widths[column], reader.Scratch.Utf8Widths[column]);
        }
    }
}

void TLogReaders::Work(const std::stop_token& stop, TReader& reader) {
    while (!stop.stop_requested() && WaitForRoom(stop) && ReadNext(reader)) {
    }
}

bool TLogReaders::WaitForRoom(const std::stop_token& stop) {
    if (Check == nullptr) {
        return true;
    }
    std::unique_lock lock(TakenMutex);
    if (RoomAhead(1)) {
        return true;
    }
    ++Waiting;
    const bool room = LogTaken.wait(lock, stop, [&] { return RoomAhead(LogsResumed); });
    --Waiting;
    return room;
}

bool TLogReaders::ReadNext(TReader& reader) {
    const std::size_t k = Next.fetch_add(1, std::memory_order_relaxed);
    if (k >= Names.size()) {
        return false;
    }
    TParticipant& row = reader.Scratch.Rows.front();
    row = TParticipant();
    try {
        if (IsForbiddenEntryName(Names[k])) {
            // Named as it stands in the folder: joined as a path, it would lead out of it.
            std::filesystem::path shown = reader.Log.parent_path() / "";
            shown += PathFromUtf8(Names[k]);
            throw TFileError("Nie można otworzyć pliku", shown,
                             FileProblemError(TFileProblem::ForbiddenName));
        }
        reader.Log.replace_filename(PathFromUtf8(Names[k]));
        if (Check != nullptr) {
            Qsos[k] = std::make_unique<TLogQsos>(IsEdiFileName(Names[k]));
        }
        reader.Kept.clear();
        ReadLog(reader.Log, Names[k], Options, reader.Buffer, reader.Scratch, 0, Check,
                Qsos.empty() ? nullptr : Qsos[k].get(), Sources.empty() ? nullptr : &Sources[k],
                KeptLines.empty() ? nullptr : &reader.Kept);
        if (!KeptLines.empty()) {
            const std::lock_guard lock(KeptMutex);
            KeptLines[k] = {HeaderLines->Keep(reader.Kept), reader.Kept.size()};
        }

    } catch (...) {
        Failures[k] = std::current_exception();
    }
    Table.Rows[k] = std::move(row);
    {
        // Set under the lock, so that the caller cannot miss it between its test and its wait.
        const std::lock_guard lock(ReadMutex);
        Read[k].store(true, std::memory_order_release);
    }
    RowRead.notify_one();
    return true;
}
