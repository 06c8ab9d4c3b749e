/*
 * Writes the list line by line, either to standard output or to a temporary file beside the
 * target. Commit must come last: it flushes the data and renames the temporary file over the
 * target. Without it the destructor deletes the temporary file and the target stays as it was.
 */
#include "ListFile.h"

#include "FileError.h"
#include "Platform.h"
#include "TemporaryFile.h"

#include <string>

namespace {

constexpr std::string_view CannotWrite = "Nie można zapisać pliku";

} // namespace

TListFile::TListFile(std::filesystem::path target)
    : Buffer(std::make_unique_for_overwrite<char[]>(BufferSize)), Target(std::move(target)),
      File(CreateTemporaryBeside(Target, ".tmp", Temporary)) {
    // The buffer has to be set before the first write and to last until the stream is closed.
    std::setvbuf(File, Buffer.get(), _IOFBF, BufferSize);
}

TListFile::TListFile(StandardOutputTag) : File(stdout), ToStandardOutput(true) {
    SetBinaryMode(File);
}

TListFile::~TListFile() {
    // Empty for standard output and after a successful Commit: nothing to close or remove.
    if (Temporary.empty()) {
        return;
    }
    if (File != nullptr) {
        std::fclose(File);
    }
    std::error_code ignored;
    std::filesystem::remove(Temporary, ignored);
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
    // The bytes reach the disk before the rename, so a crash should not leave the target's name on
    // a half-written file.
    if (!FlushToDisk(File)) {
        Fail(CannotWrite, LastSystemError());
    }
    const int closed = std::fclose(File);
    // fclose gives up the stream even when it fails, so the pointer is cleared before the check;
    // otherwise the destructor would close it twice.
    File = nullptr;
    if (closed != 0) {
        Fail(CannotWrite, LastSystemError());
    }
    std::error_code reason;
    std::filesystem::rename(Temporary, Target, reason);
    if (reason) {
        Fail(CannotWrite, reason);
    }
    Temporary.clear();
}

void TListFile::Fail(std::string_view operation, std::error_code reason) {
    if (ToStandardOutput) {
        throw TFileError("Nie można pisać na", "standardowe wyjście", reason);
    }
    throw TFileError(operation, Target, reason);
}
