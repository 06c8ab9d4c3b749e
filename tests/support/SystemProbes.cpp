// SPDX-License-Identifier: GPL-3.0-or-later

#include "SystemProbes.h"

#include "Fifos.h"
#include "ProgramRun.h"
#include "TempFolder.h"

#include <array>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// Finds out what the system offers by trying each feature, and remembers the answers for the rest
// of the process. The first call of SystemCan runs every probe in the table, whichever capability
// is asked for, and later calls only look up the stored result. Lacking asks for the needed
// capabilities in their given order and words its answer from the table row of the first one that
// failed.
constexpr std::size_t CapabilityCount = 6;

struct TProbe {
    const char* Name;
    const char* Lack;
    bool (*Try)();
};

// The link to the file has a relative target, which is resolved from the link's own folder;
// is_regular_file follows the link, so this also checks that it leads somewhere.
bool TrySymbolicLinks() {
    const TTempFolder folder;
    folder.Write("file", "");
    std::error_code toFile;
    std::error_code toFolder;
    fs::create_symlink("file", folder / "link-to-file", toFile);
    fs::create_directory_symlink(folder.Path(), folder / "link-to-folder", toFolder);
    return !toFile && !toFolder && fs::is_symlink(folder / "link-to-file") &&
           fs::is_regular_file(folder / "link-to-file");
}

// A result of MakeFifo that converts to false counts as success.
bool TryFifos() {
    const TTempFolder folder;
    return !MakeFifo(folder / "pipe") && fs::is_fifo(folder / "pipe");
}

bool TryPosixRights() {
    const TTempFolder folder;
    folder.Write("file", "");
    // A mix no system without such bits keeps: Windows has only a read-only attribute.
    constexpr fs::perms rights =
        fs::perms::owner_read | fs::perms::group_write | fs::perms::others_exec;
    std::error_code reason;
    fs::permissions(folder / "file", rights, reason);
    const bool kept = !reason && fs::status(folder / "file").permissions() == rights;
    // The answer is already settled in kept, so giving the owner all rights again does not change
    // it.
    fs::permissions(folder / "file", fs::perms::owner_all, reason);
    return kept;
}

// The overloads with an error code answer false for a missing path instead of throwing.
bool TryDevices() {
    std::error_code ignored;
    return fs::is_character_file("/dev/null", ignored) &&
           fs::is_character_file("/dev/zero", ignored) &&
           fs::is_character_file("/dev/full", ignored);
}

bool TryProcFiles() {
    std::error_code ignored;
    // The status file has text to read yet reports size 0. A failed file_size gives the largest
    // value, not 0, so an error cannot pass for a match.
    return fs::is_regular_file("/proc/self/status", ignored) &&
           fs::file_size("/proc/self/status", ignored) == 0 &&
           fs::is_regular_file("/proc/self/mem", ignored) &&
           fs::is_directory("/proc/self/fd", ignored);
}

// The rows must stand in the order of TCapability, whose values are the indexes: Fifos is 1 and
// picks the second row. A new capability needs its row at the same place and a higher
// CapabilityCount, or at() throws for it.
constexpr std::array<TProbe, CapabilityCount> Probes = {{
    {"SymbolicLinks", "no symbolic links", &TrySymbolicLinks},
    {"Fifos", "no FIFOs", &TryFifos},
    {"PosixRights", "no POSIX rights", &TryPosixRights},
    {"Devices", "no /dev/null, /dev/zero and /dev/full", &TryDevices},
    {"ProcFiles", "no Linux /proc/self", &TryProcFiles},
    {"PseudoTerminals", "no pseudo-terminals", &HasPseudoTerminals},
}};

const TProbe& ProbeOf(TCapability capability) {
    return Probes.at(static_cast<std::size_t>(capability));
}

} // namespace

bool SystemCan(TCapability capability) {
    static const std::array<bool, CapabilityCount> found = [] {
        std::array<bool, CapabilityCount> results{};
        for (std::size_t i = 0; i < CapabilityCount; ++i) {
            results.at(i) = Probes.at(i).Try();
        }
        return results;
    }();
    return found.at(static_cast<std::size_t>(capability));
}

std::string Lacking(const std::vector<TCapability>& needed) {
    for (const TCapability capability : needed) {
        if (!SystemCan(capability)) {
            const TProbe& probe = ProbeOf(capability);
            return std::string(probe.Lack) + " (probe " + probe.Name + ")";
        }
    }
    return {};
}
