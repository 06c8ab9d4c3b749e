// SPDX-License-Identifier: GPL-3.0-or-later

#include "UiPlatform.h"

#include "Drives.h"

#include <QDir>
#include <QFile>
#include <QStorageInfo>

#include <algorithm>

// Converts between native paths and Qt text and lists the machine's drives, with separate branches
// for Windows and other systems. Windows paths go through wide strings, the others through QFile's
// name encoding, so PathOf has to use the same route as PathText.
QString PathText(const std::filesystem::path& path) {
#ifdef _WIN32
    return QDir::toNativeSeparators(QString::fromStdWString(path.wstring()));
#else
    return QFile::decodeName(QByteArray::fromStdString(path.native()));
#endif
}

std::filesystem::path PathOf(const QString& text) {
#ifdef _WIN32
    return std::filesystem::path(text.toStdWString());
#else
    return QFile::encodeName(text).toStdString();
#endif
}

QString FileNameText(std::string_view name) {
    const QByteArray bytes(name.data(), static_cast<qsizetype>(name.size()));
#ifdef _WIN32
    // The engine gives Windows names as UTF-8, not in the ANSI code page decodeName expects.
    return QString::fromUtf8(bytes);
#else
    return QFile::decodeName(bytes);
#endif
}

std::vector<std::filesystem::path> MachineDrives() {
    std::vector<std::filesystem::path> drives;
#ifdef _WIN32
    for (const QFileInfo& drive : QDir::drives()) {
        drives.emplace_back(drive.absolutePath().toStdWString());
    }
#else
    drives.emplace_back("/");
    for (const QStorageInfo& storage : QStorageInfo::mountedVolumes()) {
        if (!storage.isValid() || !storage.isReady() || storage.isRoot()) {
            continue;
        }
        TVolume volume{QFile::encodeName(storage.rootPath()).toStdString(),
                       storage.fileSystemType().toStdString(), storage.device().toStdString(),
                       storage.isReadOnly(), storage.bytesTotal()};
        // With an error code, a mount point that cannot be examined counts as no directory and is
        // left out instead of throwing.
        std::error_code ignored;
        // Containers bind single files (/etc/hosts) from the host's disk.
        if (IsUserDrive(volume) && std::filesystem::is_directory(volume.Root, ignored) &&
            std::find(drives.begin(), drives.end(), volume.Root) == drives.end()) {
            drives.push_back(volume.Root);
        }
    }
    // Root went in first and the loop skips root volumes, so sorting from the second element keeps
    // it in front: /, /mnt/b, /media/a becomes /, /media/a, /mnt/b.
    std::sort(drives.begin() + 1, drives.end());
#endif
    return drives;
}
