#pragma once

#include <cstdio>
#include <filesystem>
#include <system_error>

// The few file calls that differ between operating systems.

// std::fopen for a path in the system's own encoding.
std::FILE* OpenFile(const std::filesystem::path& path, const char* mode);

// Opens a regular file for binary reading, never waiting on what it opens (a pipe opened plainly
// waits for a writer); anything else is refused. nullptr, with the reason set, when it cannot.
std::FILE* OpenRegularFileForReading(const std::filesystem::path& path, std::error_code& reason);

// Whether the folder entry is hidden: a dot name on POSIX, the hidden or system attribute on
// Windows.
bool IsHiddenFile(const std::filesystem::directory_entry& entry);

// Puts the data written to the file on the disk itself; false when the system refuses.
bool FlushToDisk(std::FILE* file);

// Makes the stream pass "\r\n" through unchanged (Windows would otherwise add a second CR).
void SetBinaryMode(std::FILE* file);
