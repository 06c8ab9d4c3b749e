// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

// The list file, written whole or not at all: the lines go to a new temporary file beside the
// target, which replaces the target (or a symbolic link standing at its name) only in Commit.
// Where the system can, the temporary file has no name until it is complete; elsewhere its name
// is hidden and removed again on an interrupt. A list file that is never committed leaves no
// trace and the earlier target stays as it was.
class TListFile {
public:
    explicit TListFile(std::filesystem::path target);
    // Writes to standard output instead; Commit only flushes it. On a terminal the lines' control
    // characters are shown escaped, as a log's text could otherwise drive the terminal.
    struct StandardOutputTag {};
    explicit TListFile(StandardOutputTag);
    // Writes straight into a device, a pipe or a socket, which no file can replace.
    struct StraightTag {};
    TListFile(StraightTag, std::filesystem::path target);
    ~TListFile();
    TListFile(const TListFile&) = delete;
    TListFile& operator=(const TListFile&) = delete;

    // Writes the line followed by CR LF.
    void WriteLine(std::string_view line);
    // Puts the lines written on the disk (a file that replaces the target: under its temporary
    // name, closed), so that Commit has only the rename left; no line is written after it.
    void Finish();
    // Finish, when not yet done, then the temporary file takes the target's place.
    void Commit();

private:
    enum TKind { lkReplacing, lkStandardOutput, lkStraight };

    void Fail(std::string_view operation, std::error_code reason);
    // Gives the unnamed temporary file a hidden name beside the target, to rename it from.
    void NameTemporary();
    // Moves the bytes of the unnamed temporary file into a new named one, which File then is.
    void CopyIntoNamedTemporary();

    // The file's stream buffer: a long list goes out in few writes. Made before the file, so that
    // a failure to make it leaves no file behind.
    static constexpr std::size_t BufferSize = std::size_t{64} * 1024;
    std::unique_ptr<char[]> Buffer;
    TKind Kind;
    std::filesystem::path Target;
    // The temporary file's name; empty while it has none.
    std::filesystem::path Temporary;
    std::FILE* File = nullptr;
    bool ShownOnTerminal = false;
    bool Finished = false;
};
