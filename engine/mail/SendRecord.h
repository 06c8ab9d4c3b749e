// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>

// The FNV-1a hash (64 bits) of a report's bytes: the same report, the same hash.
std::uint64_t ReportHash(std::string_view bytes);

// The whole file's bytes; throws TFileError naming it when it cannot be read.
std::string FileBytes(const std::filesystem::path& file);

// What happened to a report's message, as the record last says it.
enum class TRecordEvent { Sending, Sent, Failed };

// The record of the messages sent: a line a step, "<call> TAB <report> TAB <hash> TAB <event>",
// the event "sending <Message-ID>" before the message's data goes out, "sent" once the server
// took it, "failed" once it refused it. Lines are only ever added; each is on the disk before
// what it tells of happens.
class TSendRecord {
public:
    // The last event of a report and the hash of its bytes then.
    struct TLast {
        TRecordEvent Event = TRecordEvent::Failed;
        std::uint64_t Hash = 0;
    };

    // Reads the record, none when there is no such file. Throws TSendError naming the file and
    // the line that is not one of the record's, TFileError when it cannot be read.
    explicit TSendRecord(std::filesystem::path file);
    ~TSendRecord();
    TSendRecord(const TSendRecord&) = delete;
    TSendRecord& operator=(const TSendRecord&) = delete;

    // The report's last event (the report by its file's name); nullptr when it has none.
    const TLast* Last(std::string_view report) const;
    // Opens the record to add to it, made with a heading line when new; throws TFileError.
    void Open();
    // Adds the line and puts it on the disk; throws TFileError when it cannot.
    void Add(std::string_view call, std::string_view report, std::uint64_t hash, TRecordEvent event,
             std::string_view messageId = {});

private:
    std::filesystem::path File;
    std::map<std::string, TLast, std::less<>> Events;
    std::FILE* Stream = nullptr;
};
