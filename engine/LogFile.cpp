#include "LogFile.h"

#include "FileError.h"
#include "Platform.h"

TLogFile::TLogFile(std::filesystem::path path) : Path(std::move(path)) {
    std::error_code reason;
    File = OpenForReading(Path, reason);
    if (File == nullptr) {
        throw TFileError("Nie można otworzyć pliku", Path, reason);
    }
    // Reads go straight into the caller's buffer; a stream buffer would only cost an allocation
    // and a query of the file's block size.
    std::setvbuf(File, nullptr, _IONBF, 0);
}

TLogFile::~TLogFile() {
    std::fclose(File);
}

std::size_t TLogFile::Read(std::span<char> buffer) {
    const std::size_t count = std::fread(buffer.data(), 1, buffer.size(), File);
    if (count < buffer.size() && std::ferror(File)) {
        throw TFileError("Nie można odczytać pliku", Path, LastSystemError());
    }
    return count;
}
