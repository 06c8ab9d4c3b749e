#pragma once

#include <cstdio>
#include <filesystem>

// The few file calls that differ between operating systems.

// std::fopen for a path in the system's own encoding.
std::FILE* OpenFile(const std::filesystem::path& path, const char* mode);

// Whether the folder entry is hidden: a dot name on POSIX, the hidden or system attribute on
// Windows.
bool IsHiddenFile(const std::filesystem::directory_entry& entry);

// Puts the data written to the file on the disk itself; false when the system refuses.
bool FlushToDisk(std::FILE* file);

// Makes the stream pass "\r\n" through unchanged (Windows would otherwise add a second CR).
void SetBinaryMode(std::FILE* file);
