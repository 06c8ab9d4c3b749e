#pragma once

#include <cstdio>
#include <filesystem>
#include <system_error>

// The few file calls that differ between operating systems.

// std::fopen for a path in the system's own encoding.
std::FILE* OpenFile(const std::filesystem::path& path, const char* mode);

// Opens the file for binary reading without waiting on it. A pipe, a device or a socket is
// refused: opened plainly, a pipe waits for a writer, and a device may never end. nullptr, with
// the reason set, when it cannot.
std::FILE* OpenForReading(const std::filesystem::path& path, std::error_code& reason);

// Whether the folder entry is hidden: a dot name on POSIX, the hidden or system attribute on
// Windows.
bool IsHiddenFile(const std::filesystem::directory_entry& entry);

// Puts the data written to the file on the disk itself; false when the system refuses.
bool FlushToDisk(std::FILE* file);

// Makes the stream pass "\r\n" through unchanged (Windows would otherwise add a second CR).
void SetBinaryMode(std::FILE* file);
