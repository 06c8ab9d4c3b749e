// SPDX-License-Identifier: GPL-3.0-or-later

#include "TempFolder.h"

#include "Utf8Path.h"

#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>

// Makes a folder with a random name, gives out paths inside it and removes it with its contents at
// the end of the object's life. The constructor tries up to 100 names: create_directory answers
// false for a folder that already exists, which leads to the next try, and throws on other errors.
// The destructor passes an error code to each file system call, so a failed cleanup leaves files
// behind rather than throwing.
TTempFolder::TTempFolder(const std::filesystem::path& base) {
    std::random_device random;
    for (int attempt = 0; attempt < 100; ++attempt) {
        Root = base / ("zestawnik-test-" + std::to_string(random()) + std::to_string(random()));
        if (std::filesystem::create_directory(Root)) {
            return;
        }
    }
    throw std::runtime_error("cannot create a temporary folder");
}

TTempFolder::~TTempFolder() {
    std::error_code ignored;
    // A test may have taken away the rights; give them back so that everything can go.
    for (auto it = std::filesystem::recursive_directory_iterator(Root, ignored);
         it != std::filesystem::recursive_directory_iterator(); it.increment(ignored)) {
        // Links are left out because is_directory and permissions both follow them: a link to a
        // folder elsewhere would have that folder's rights changed. The rights are added before
        // the iterator moves on, since that is when it opens the folder.
        if (it->is_directory(ignored) && !it->is_symlink(ignored)) {
            std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                         std::filesystem::perm_options::add, ignored);
        }
    }
    std::filesystem::permissions(Root, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ignored);
#ifdef _WIN32
    // Windows removes no read-only file; giving it the right to write clears that attribute.
    for (auto it = std::filesystem::recursive_directory_iterator(Root, ignored);
         it != std::filesystem::recursive_directory_iterator(); it.increment(ignored)) {
        std::filesystem::permissions(it->path(), std::filesystem::perms::owner_write,
                                     std::filesystem::perm_options::add, ignored);
    }
#endif
    // Links are removed themselves, not what they point to.
    std::filesystem::remove_all(Root, ignored);
}

void TTempFolder::Write(std::string_view name, std::string_view bytes) const {
    std::ofstream file(Root / PathFromUtf8(name), std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // This also catches a file that did not open, as the stream stays failed through the write.
    if (!file) {
        throw std::runtime_error("cannot write test file " + std::string(name));
    }
}

std::string ReadFileBytes(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        throw std::runtime_error("cannot read test file " + PathToUtf8(path));
    }
    // Stream buffer iterators skip no white space, and an empty file gives an empty string.
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}
