// SPDX-License-Identifier: GPL-3.0-or-later

#include "LogFile.h"

#include "FileError.h"
#include "Platform.h"

#include <algorithm>

// Reads a log through one descriptor, taken at construction and released at destruction.
// Sequential reads advance Position, while reads at an offset leave it alone. Both stop at the
// Size found at opening; a Size of 0 sets no limit, and the end then shows as a read of no bytes.
TLogFile::TLogFile(const std::filesystem::path& path) : Path(path) {
    std::error_code reason;
    const TReadableFile file = OpenForReading(Path, reason);
    // No destructor runs after this throw, and there is no descriptor to close.
    if (file.Descriptor < 0) {
        throw TFileError("Nie można otworzyć pliku", Path, reason);
    }
    Descriptor = file.Descriptor;
    Size = file.Size;
    FileIdentity = file.Identity;
}

TLogFile::~TLogFile() {
    CloseFile(Descriptor);
}

std::size_t TLogFile::Read(std::span<char> buffer) {
    // At the size found when it was opened the file has ended: no read is spent on finding that.
    if (Size != 0 && Position >= Size) {
        return 0;
    }
    // With Size 100 and Position 90, a 64-byte buffer shrinks to 10; the test above keeps the
    // subtraction from wrapping.
    if (Size != 0 && buffer.size() > Size - Position) {
        buffer = buffer.first(static_cast<std::size_t>(Size - Position));
    }
    std::size_t filled = 0;
    // Repeats after a partial read, since ReadLogLines takes a short count for the end of the
    // file.
    while (filled < buffer.size()) {
        std::error_code reason;
        const std::size_t count = ReadSome(Descriptor, buffer.subspan(filled), reason);
        if (reason) {
            throw TFileError("Nie można odczytać pliku", Path, reason);
        }
        if (count == 0) {
            break;
        }
        filled += count;
        Position += count;
    }
    return filled;
}

std::size_t TLogFile::ReadAt(std::uint64_t offset, std::span<char> buffer) {
    if (Size != 0) {
        // The inner min keeps the subtraction from wrapping: with Size 100, offset 120 leaves 0
        // bytes and offset 90 at most 10.
        buffer = buffer.first(static_cast<std::size_t>(
            std::min<std::uint64_t>(buffer.size(), Size - std::min(Size, offset))));
    }
    std::size_t filled = 0;
    while (filled < buffer.size()) {
        std::error_code reason;
        const std::size_t count =
            ReadSomeAt(Descriptor, offset + filled, buffer.subspan(filled), reason);
        if (reason) {
            throw TFileError("Nie można odczytać pliku", Path, reason);
        }
        if (count == 0) {
            break;
        }
        filled += count;
    }
    return filled;
}
