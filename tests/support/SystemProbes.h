// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>
#include <vector>

// What the system lets a test do, found by trying it: tests skip on what it lacks, whichever
// system it is.
enum class TCapability {
    SymbolicLinks,   // links to files and folders, made by this user (Windows asks for a right)
    Fifos,           // named pipes in a folder
    PosixRights,     // read, write and execute bits of owner, group and others, kept as set
    Devices,         // the devices /dev/null, /dev/zero and /dev/full
    ProcFiles,       // Linux's /proc/self: files the system gives no size, its memory, descriptors
    PseudoTerminals, // pseudo-terminals for a program a test runs
};

// Whether the system can; each probe runs once, when first asked (in a temporary folder where it
// makes files).
bool SystemCan(TCapability capability);

// The reason a test that needs them all is skipped: the first the system lacks, with its probe
// ("no FIFOs (probe Fifos)"); empty when it has them all.
std::string Lacking(const std::vector<TCapability>& needed);
