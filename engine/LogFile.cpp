#include "LogFile.h"

#include "FileError.h"
#include "Platform.h"

TLogFile::TLogFile(std::filesystem::path path) : Path(std::move(path)), File(OpenFile(Path, "rb")) {
    if (File == nullptr) {
        throw TFileError("Nie można otworzyć pliku", Path, LastSystemError());
    }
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
