/*
 * Makes randomly named files in the target's own folder, so that a finished one can be renamed
 * over the target without crossing file systems.
 */
#include "TemporaryFile.h"

#include "Platform.h"

#include <random>
#include <string>

std::filesystem::path FolderOf(const std::filesystem::path& target) {
    // A bare name such as "list.txt" has an empty parent path; "." stands for the current folder.
    const std::filesystem::path folder = target.parent_path();
    return folder.empty() ? std::filesystem::path(".") : folder;
}

std::filesystem::path TemporaryNameBeside(const std::filesystem::path& target,
                                          std::string_view extension) {
    std::random_device random;
    std::uniform_int_distribution<unsigned long long> digits;
    // The prefix's 11 characters, 16 digits and the closing null take 28 of these bytes.
    char name[32];
    std::snprintf(name, sizeof name, ".zestawnik-%016llx", digits(random));
    return target.parent_path() / (name + std::string(extension));
}

std::FILE* CreateTemporaryBeside(const std::filesystem::path& target, std::string_view extension,
                                 std::filesystem::path& temporary) {
    std::FILE* file = nullptr;
    temporary =
        TakeTemporaryName(target, extension, "Nie można utworzyć pliku",
                          [&file](const std::filesystem::path& name, std::error_code& reason) {
                              // The "x" makes opening fail when the name exists, so no earlier
                              // file is truncated.
                              file = OpenFile(name, "wbx");
                              if (file == nullptr) {
                                  reason = LastSystemError();
                              }
                              return file != nullptr;
                          });
    return file;
}
