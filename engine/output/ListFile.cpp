// SPDX-License-Identifier: GPL-3.0-or-later

#include "ListFile.h"

#include "Console.h"
#include "ControlEscapes.h"
#include "ErrorText.h"
#include "FileError.h"
#include "FileReasons.h"
#include "Platform.h"
#include "TemporaryFile.h"

TListFile::TListFile(std::filesystem::path target)
    : Buffer(std::make_unique_for_overwrite<char[]>(BufferSize)), Kind(lkReplacing),
      Target(std::move(target)) {
    FailWritesPastFileSizeLimit();
    File = CreateUnnamedFile(FolderOf(Target));
    if (File == nullptr) {
        Temporary =
            TakeTemporaryName(Target, ".tmp", "Nie można utworzyć pliku",
                              [this](const std::filesystem::path& name, std::error_code& reason) {
                                  File = CreateNamedFile(name, reason);
                                  return File != nullptr;
                              });
    }
    std::setvbuf(File, Buffer.get(), _IOFBF, BufferSize);
}

TListFile::TListFile(StandardOutputTag)
    : Kind(lkStandardOutput), File(stdout), ShownOnTerminal(IsTerminal(stdout)) {
    SetBinaryMode(File);
}

TListFile::TListFile(StraightTag, std::filesystem::path target)
    : Buffer(std::make_unique_for_overwrite<char[]>(BufferSize)), Kind(lkStraight),
      Target(std::move(target)) {
    FailWritesPastFileSizeLimit();
    std::error_code reason;
    File = OpenForWriting(Target, reason);
    if (File == nullptr) {
        throw TFileError("Nie można otworzyć pliku", Target, reason);
    }
    std::setvbuf(File, Buffer.get(), _IOFBF, BufferSize);
}

TListFile::~TListFile() {
    if (File != nullptr && Kind != lkStandardOutput) {
        std::fclose(File);
    }
    if (!Temporary.empty()) {
        std::error_code ignored;
        std::filesystem::remove(Temporary, ignored);
        ForgetOnInterrupt(Temporary);
    }
}

void TListFile::WriteLine(std::string_view line) {
    std::string escaped;
    if (ShownOnTerminal) {
        escaped = EscapeControls(line);
        line = escaped;
    }
    if (std::fwrite(line.data(), 1, line.size(), File) != line.size() ||
        std::fwrite("\r\n", 1, 2, File) != 2) {
        Fail(CannotWriteFile, LastSystemError());
    }
}

void TListFile::Finish() {
    Finished = true;
    if (std::fflush(File) != 0) {
        Fail(CannotWriteFile, LastSystemError());
    }
    if (Kind == lkStandardOutput) {
        return;
    }
    if (Kind == lkReplacing) {
        if (!FlushToDisk(File)) {
            Fail(CannotWriteFile, LastSystemError());
        }
        if (Temporary.empty()) {
            NameTemporary();
        }
    }
    const int closed = std::fclose(File);
    File = nullptr;
    if (closed != 0) {
        Fail(CannotWriteFile, LastSystemError());
    }
}

void TListFile::Commit() {
    if (!Finished) {
        Finish();
    }
    if (Kind != lkReplacing) {
        return;
    }
    const std::error_code reason = PutFinishedFileInPlace(Temporary, Target, [this] {
        ForgetOnInterrupt(Temporary);
        Temporary.clear();
    });
    if (reason) {
        Fail(CannotWriteFile, reason);
    }
}

void TListFile::NameTemporary() {
    try {
        Temporary =
            TakeTemporaryName(Target, ".tmp", CannotWriteFile,
                              [this](const std::filesystem::path& name, std::error_code& reason) {
                                  return NameUnnamedFile(File, name, reason);
                              });
    } catch (const TFileError&) {
        // The link goes through /proc, which a chroot or a small container may not have: the
        // bytes go to a named temporary file instead, as where no unnamed file can be made.
        CopyIntoNamedTemporary();
    }
}

void TListFile::CopyIntoNamedTemporary() {
    auto chunk = std::make_unique_for_overwrite<char[]>(BufferSize);
    std::FILE* named = nullptr;
    Temporary =
        TakeTemporaryName(Target, ".tmp", "Nie można utworzyć pliku",
                          [&named](const std::filesystem::path& name, std::error_code& reason) {
                              named = CreateNamedFile(name, reason);
                              return named != nullptr;
                          });
    std::FILE* unnamed = File;
    File = named;
    std::rewind(unnamed);
    bool copied = true;
    for (std::size_t count;
         copied && (count = std::fread(chunk.get(), 1, BufferSize, unnamed)) > 0;) {
        copied = std::fwrite(chunk.get(), 1, count, File) == count;
    }
    copied = copied && std::ferror(unnamed) == 0 && std::fflush(File) == 0 && FlushToDisk(File);
    const std::error_code reason = LastSystemError();
    std::fclose(unnamed);
    if (!copied) {
        Fail(CannotWriteFile, reason);
    }
}

void TListFile::Fail(std::string_view operation, std::error_code reason) {
    if (Kind == lkStandardOutput) {
        throw TFileError("Nie można pisać na", "standardowe wyjście", reason);
    }
    // The temporary file goes now rather than with the object, so that one that cannot be
    // removed is named in the message.
    if (File != nullptr) {
        std::fclose(File);
        File = nullptr;
    }
    if (!Temporary.empty()) {
        std::error_code removal;
        std::filesystem::remove(Temporary, removal);
        const std::filesystem::path left = Temporary;
        ForgetOnInterrupt(left);
        Temporary.clear();
        if (removal) {
            throw TFileError(TFileError(operation, Target, reason),
                             FailureText(TFileError("Nie można usunąć pliku", left, removal)));
        }
    }
    throw TFileError(operation, Target, reason);
}
