#include "LogFile.h"

#include "FileError.h"
#include "Platform.h"

// Reads a file in order through a descriptor held from construction to destruction. Size, taken at
// opening, caps the reading, and Position counts the bytes handed out so far. A Size of 0 sets no
// cap, and reading goes on until the system returns nothing.
TLogFile::TLogFile(const std::filesystem::path& path) : Path(path) {
    std::error_code reason;
    const TReadableFile file = OpenForReading(Path, reason);
    if (file.Descriptor < 0) {
        throw TFileError("Nie można otworzyć pliku", Path, reason);
    }
    Descriptor = file.Descriptor;
    Size = file.Size;
}

TLogFile::~TLogFile() {
    CloseFile(Descriptor);
}

std::size_t TLogFile::Read(std::span<char> buffer) {
    std::size_t filled = 0;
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
        // A read may fall short before the end (a signal), so only a read that reaches the size
        // the file had when opened ends it; the read that would merely find the end is saved.
        if (Size != 0 && Position >= Size) {
            break;
        }
    }
    return filled;
}
