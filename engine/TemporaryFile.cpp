#include "TemporaryFile.h"

#include "FileError.h"
#include "Platform.h"

#include <cerrno>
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
        if (std::FILE* file = OpenFile(temporary, "wbx")) {
            return file;
        }
        if (errno != EEXIST || attempt == TemporaryNameAttempts) {
            const std::error_code reason = LastSystemError();
            temporary.clear();
            throw TFileError("Nie można utworzyć pliku", target, reason);
        }
    }
}
