#include "TemporaryFile.h"

#include "FileError.h"
#include "Platform.h"

#include <random>
#include <string>

namespace {

// Random names clash only with leftovers or another run's file; after this many clashes in a row
// something else is wrong with the folder.
constexpr int TemporaryNameAttempts = 100;

} // namespace

std::FILE* CreateTemporaryBeside(const std::filesystem::path& target, std::string_view extension,
                                 std::filesystem::path& temporary) {
    std::random_device random;
    std::uniform_int_distribution<unsigned long long> digits;
    for (int attempt = 0;; ++attempt) {
        char name[32];
        std::snprintf(name, sizeof name, ".zestawnik-%016llx", digits(random));
        temporary = target.parent_path() / (name + std::string(extension));
        std::error_code reason;
        if (std::FILE* file = CreateNewFile(temporary, reason)) {
            return file;
        }
        if (reason != std::errc::file_exists || attempt == TemporaryNameAttempts) {
            temporary.clear();
            throw TFileError("Nie można utworzyć pliku", target, reason);
        }
    }
}
