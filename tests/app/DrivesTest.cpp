// SPDX-License-Identifier: GPL-3.0-or-later

#include "Drives.h"

#include <gtest/gtest.h>

TEST(Drives, OnlyRealWritableVolumesWhereUsersKeepFilesAreDrives) {
    // 64 bits are needed for the products below: 500 * Gigabyte is 500,000,000,000, far beyond a
    // 32-bit integer.
    constexpr std::int64_t Gigabyte = 1'000'000'000;
    struct TCase {
        TVolume Volume;
        bool Drive;
    };
    // Most refused rows differ from an accepted one in a single respect. PUSTY is a vfat volume
    // under /media like PENDRIVE, but its size is 0. /var/lib/docker has the same file system and
    // device as /home, so only its path can rule it out.
    const TCase cases[] = {
        {{"/media/q1/PENDRIVE", "vfat", "/dev/sdb1", false, 8 * Gigabyte}, true},
        {{"/run/media/q1/USB", "exfat", "/dev/sdc1", false, 64 * Gigabyte}, true},
        {{"/home", "ext4", "/dev/sda3", false, 500 * Gigabyte}, true},
        {{"/mnt/klub", "nfs4", "serwer:/logi", false, 2 * Gigabyte}, true},
        {{"/media/q1/CDROM", "iso9660", "/dev/sr0", true, Gigabyte}, false},
        {{"/media/q1/PUSTY", "vfat", "/dev/sdd1", false, 0}, false},
        {{"/run/user/0", "tmpfs", "tmpfs", false, Gigabyte}, false},
        {{"/proc", "proc", "proc", false, 0}, false},
        {{"/dev/shm", "tmpfs", "shm", false, Gigabyte}, false},
        {{"/snap/core/1", "squashfs", "/dev/loop0", true, Gigabyte}, false},
        {{"/boot/efi", "vfat", "/dev/sda1", false, Gigabyte}, false},
        {{"/var/lib/docker", "ext4", "/dev/sda3", false, Gigabyte}, false},
        {{"/srv/warstwa", "overlay", "overlay", false, Gigabyte}, false},
        {{"/mnt/wirtualny", "fuse.portal", "portal", false, Gigabyte}, false},
    };
    for (const auto& [volume, drive] : cases) {
        SCOPED_TRACE(volume.Root.string());
        EXPECT_EQ(IsUserDrive(volume), drive);
    }
}

// "/" holds every absolute path, so the longest matching root has to win.
TEST(Drives, FolderBelongsToTheDriveWithTheLongestRoot) {
    const std::vector<std::filesystem::path> drives = {"/", "/media/q1/USB", "/media/q1/USB2"};
    EXPECT_EQ(DriveOf("/home/q1/logi", drives), "/");
    EXPECT_EQ(DriveOf("/media/q1/USB", drives), "/media/q1/USB");
    EXPECT_EQ(DriveOf("/media/q1/USB/zawody", drives), "/media/q1/USB");
    EXPECT_EQ(DriveOf("/media/q1/USB2/zawody", drives), "/media/q1/USB2");
    // USB20 begins with the text of both USB and USB2 but lies in neither: roots are compared by
    // whole path components, not by characters.
    EXPECT_EQ(DriveOf("/media/q1/USB20", drives), "/");
    // When no listed drive holds the folder the answer is "/", even though the list lacks it.
    EXPECT_EQ(DriveOf("/media/q1/USB", {"/media/q1/USB2"}), "/");
}
