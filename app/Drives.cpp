// SPDX-License-Identifier: GPL-3.0-or-later

#include "Drives.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace {

// File systems that hold no user files: kernel interfaces, memory-backed scratch areas, container
// layers, packed system images and desktop helpers.
constexpr std::array<std::string_view, 26> PseudoFileSystems = {
    "autofs",  "binfmt_misc", "bpf",      "cgroup",          "cgroup2",    "configfs",   "debugfs",
    "devpts",  "devtmpfs",    "efivarfs", "fusectl",         "hugetlbfs",  "mqueue",     "nsfs",
    "overlay", "proc",        "pstore",   "ramfs",           "rpc_pipefs", "securityfs", "squashfs",
    "sysfs",   "tmpfs",       "tracefs",  "fuse.gvfsd-fuse", "fuse.portal"};

// The device of a share is a server's name, such as "host:/export", not a path under /dev, so
// these types are let through by name.
constexpr std::array<std::string_view, 6> NetworkFileSystems = {"nfs",  "nfs4",  "cifs",
                                                                "smb3", "smbfs", "fuse.sshfs"};

// Where the system mounts things of its own; removable media live under /media or /run/media.
constexpr std::array<std::string_view, 7> SystemMountPlaces = {"/boot", "/dev", "/proc",   "/run",
                                                               "/snap", "/sys", "/var/lib"};

template <std::size_t N>
bool OneOf(std::string_view value, const std::array<std::string_view, N>& values) {
    return std::find(values.begin(), values.end(), value) != values.end();
}

// Compares whole path parts, not characters: "/runner" is not under "/run", while "/run" is under
// itself.
bool IsUnder(const std::filesystem::path& path, const std::filesystem::path& folder) {
    auto [end, unused] = std::mismatch(folder.begin(), folder.end(), path.begin(), path.end());
    return end == folder.end();
}

} // namespace

bool IsUserDrive(const TVolume& volume) {
    if (OneOf(volume.FileSystemType, PseudoFileSystems) || volume.ReadOnly ||
        volume.BytesTotal <= 0) {
        return false;
    }
    // A virtual file system that the list above does not name is still turned away here, because
    // its device is no /dev/ path.
    const bool realDevice =
        volume.Device.starts_with("/dev/") || OneOf(volume.FileSystemType, NetworkFileSystems);
    if (!realDevice) {
        return false;
    }
    // Must come before the system places: "/run/media/user/USB" is also under "/run" and would be
    // refused below.
    if (IsUnder(volume.Root, "/run/media")) {
        return true;
    }
    // The root "/" lies under none of these places and passes; "/boot/efi" does not.
    return std::none_of(SystemMountPlaces.begin(), SystemMountPlaces.end(),
                        [&](std::string_view place) { return IsUnder(volume.Root, place); });
}

std::filesystem::path DriveOf(const std::filesystem::path& folder,
                              const std::vector<std::filesystem::path>& drives) {
    std::filesystem::path best;
    for (const auto& drive : drives) {
        // Depth is counted in path parts. For "/home/user/logs", the drives "/" (1 part) and
        // "/home" (2 parts) both match and "/home" wins whichever comes first; of equal roots the
        // first stays.
        if (IsUnder(folder, drive) &&
            std::distance(drive.begin(), drive.end()) > std::distance(best.begin(), best.end())) {
            best = drive;
        }
    }
    // An absolute folder gives "/", a relative one an empty path.
    return best.empty() ? folder.root_path() : best;
}
