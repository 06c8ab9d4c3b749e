#include "ListFile.h"

#include "FileError.h"
#include "Platform.h"

#include <random>
#include <string>

namespace {

constexpr std::string_view CannotWrite = "Nie można zapisać pliku";

// Random names clash only with leftovers or another run's file; after this many clashes in a row
// something else is wrong with the folder.
constexpr int TemporaryNameAttempts = 100;

// A new file beside the target, named so that no run reads it as a log and listings hide it.
std::FILE* CreateTemporary(const std::filesystem::path& target, std::filesystem::path& temporary) {
    std::random_device random;
    std::uniform_int_distribution<unsigned long long> digits;
    for (int attempt = 0;; ++attempt) {
        char name[64];
        std::snprintf(name, sizeof name, ".zestawnik-%016llx.tmp", digits(random));
        temporary = target.parent_path() / name;
        std::error_code reason;
        if (std::FILE* file = CreateNewFile(temporary, reason)) {
            RemoveOnInterrupt(temporary);
            return file;
        }
        if (reason != std::errc::file_exists || attempt == TemporaryNameAttempts) {
            temporary.clear();
            throw TFileError("Nie można utworzyć pliku", target, reason);
        }
    }
}

} // namespace

TListFile::TListFile(std::filesystem::path target)
    : Buffer(std::make_unique_for_overwrite<char[]>(BufferSize)), Target(std::move(target)),
      File(CreateTemporary(Target, Temporary)) {
    std::setvbuf(File, Buffer.get(), _IOFBF, BufferSize);
}

TListFile::TListFile(StandardOutputTag) : File(stdout), ToStandardOutput(true) {
    SetBinaryMode(File);
}

TListFile::~TListFile() {
    if (Temporary.empty()) {
        return;
    }
    if (File != nullptr) {
        std::fclose(File);
    }
    std::error_code ignored;
    std::filesystem::remove(Temporary, ignored);
    RemoveOnInterrupt({});
}

void TListFile::WriteLine(std::string_view line) {
    if (std::fwrite(line.data(), 1, line.size(), File) != line.size() ||
        std::fwrite("\r\n", 1, 2, File) != 2) {
        Fail(CannotWrite, LastSystemError());
    }
}

void TListFile::Commit() {
    if (std::fflush(File) != 0) {
        Fail(CannotWrite, LastSystemError());
    }
    if (Temporary.empty()) {
        return;
    }
    if (!FlushToDisk(File)) {
        Fail(CannotWrite, LastSystemError());
    }
    const int closed = std::fclose(File);
    File = nullptr;
    if (closed != 0) {
        Fail(CannotWrite, LastSystemError());
    }
    const std::error_code reason = PutInPlace(Temporary, Target);
    if (reason) {
        Fail(CannotWrite, reason);
    }
    Temporary.clear();
    RemoveOnInterrupt({});
}

void TListFile::Fail(std::string_view operation, std::error_code reason) {
    if (ToStandardOutput) {
        throw TFileError("Nie można pisać na", "standardowe wyjście", reason);
    }
    throw TFileError(operation, Target, reason);
}
