// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "PlatformWindowsWide.h"

#include <windows.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <system_error>

// What the Windows files of the platform share.

// The path as Windows' calls take it without reading it their own way: whole, with the "\\?\"
// prefix, so that a name such as "CON.log", or one that ends in a dot or a space, is the file of
// that name and not a device or another file, and a path may be longer than 260 characters.
std::wstring LongPath(const std::filesystem::path& path);

// The attributes of the file or folder; INVALID_FILE_ATTRIBUTES when it has none to give.
DWORD AttributesOf(const std::filesystem::path& path);

// Whether the attributes are known and hold any of the wanted ones.
bool Has(DWORD attributes, DWORD wanted);

// The reason of the last failed Windows call on the path, as the C library would name it where
// it can, so that the messages read as on other systems.
std::error_code LastWindowsError(const std::filesystem::path& path);

// The C library's descriptor for the handle, which it then owns; -1 when it has none to give.
int DescriptorOf(HANDLE handle, int flags);

// The system's handle of the stream's descriptor.
HANDLE HandleOf(std::FILE* stream);

// Calls onEntry with the name and the attributes of each entry of the folder open by the handle
// ("." and ".." aside), listed through that handle: a search by its name would need the sharing
// that the handle refuses. False when it cannot be listed to its end.
bool ForEachEntryThrough(HANDLE folder,
                         const std::function<void(std::wstring_view, DWORD)>& onEntry);
