// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "Utf8Path.h"

#include <filesystem>
#include <string>
#include <string_view>

// A new empty folder under the base folder (the system's temporary folder by default), removed
// with everything in it when the object goes out of scope.
class TTempFolder {
public:
    explicit TTempFolder(
        const std::filesystem::path& base = std::filesystem::temp_directory_path());
    ~TTempFolder();
    TTempFolder(const TTempFolder&) = delete;
    TTempFolder& operator=(const TTempFolder&) = delete;

    const std::filesystem::path& Path() const { return Root; }
    std::filesystem::path operator/(std::string_view name) const {
        return Root / PathFromUtf8(name);
    }

    // Writes the bytes to the named file in the folder, replacing it.
    void Write(std::string_view name, std::string_view bytes) const;

private:
    std::filesystem::path Root;
};

// The file's bytes; a file that cannot be read throws.
std::string ReadFileBytes(const std::filesystem::path& path);
