// SPDX-License-Identifier: GPL-3.0-or-later

#include "ProgramRun.h"

#include "TempFolder.h"
#include "Utf8Path.h"

#include <windows.h>

#include <string>

namespace {

// Starts a program with its output streams sent to files, waits for it to end and reads the files
// back. CreateProcessW takes one command line, so the helpers quote and join the arguments; they
// also open the files as handles the child can inherit and undo the CR LF line ends in its
// messages.
std::wstring Wide(const std::filesystem::path& path) {
    return path.native();
}

// One argument quoted so that the program's C library reads it back as it is: backslashes count
// only before a quote.
void AppendQuoted(std::wstring& line, const std::wstring& arg) {
    line += L'"';
    std::size_t backslashes = 0;
    for (const wchar_t c : arg) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        // Before a quote the backslashes are doubled and one more escapes the quote: a\"b has one
        // backslash there, so three are written. Before other characters they stay as counted.
        line.append(c == L'"' ? 2 * backslashes + 1 : backslashes, L'\\');
        backslashes = 0;
        line += c;
    }
    line.append(2 * backslashes, L'\\');
    line += L'"';
}

HANDLE InheritableFile(const std::filesystem::path& path) {
    // TRUE marks the handle inheritable; without it the child could not use the file as its
    // stream.
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    return CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                       CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
}

std::string WithLfEnds(std::string text) {
    std::string lines;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Only a CR right before an LF is dropped: "a\r\r\n" becomes "a\r\n", and a lone CR stays,
        // also at the end of the text.
        if (text[i] != '\r' || i + 1 == text.size() || text[i + 1] != '\n') {
            lines += text[i];
        }
    }
    return lines;
}

} // namespace

TProgramResult RunProgram(const std::filesystem::path& program,
                          const std::vector<std::string>& args,
                          const std::filesystem::path& workingFolder, TErrorStream errorStream,
                          const std::filesystem::path& standardOutput, unsigned short,
                          const std::function<void()>&) {
    if (errorStream != TErrorStream::File) {
        return {};
    }
    TTempFolder streams;
    const std::filesystem::path out = standardOutput.empty() ? streams / "out" : standardOutput;
    const std::filesystem::path err = streams / "err";
    std::wstring line;
    AppendQuoted(line, Wide(program));
    for (const auto& arg : args) {
        line += L' ';
        AppendQuoted(line, Wide(PathFromUtf8(arg)));
    }
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = INVALID_HANDLE_VALUE;
    startup.hStdOutput = InheritableFile(out);
    startup.hStdError = InheritableFile(err);
    PROCESS_INFORMATION process{};
    // No process is tried unless both files opened. The command line goes in as line.data()
    // because CreateProcessW may change that buffer.
    const bool started =
        startup.hStdOutput != INVALID_HANDLE_VALUE && startup.hStdError != INVALID_HANDLE_VALUE &&
        CreateProcessW(nullptr, line.data(), nullptr, nullptr, TRUE, CREATE_NO_WINDOW, nullptr,
                       workingFolder.c_str(), &startup, &process);
    // Read before the handles are closed, as a later system call may replace the error code.
    const DWORD notStarted = started ? 0 : GetLastError();
    // The child has its own copies of these handles, so this process closes its own whether or not
    // the start worked.
    for (const HANDLE file : {startup.hStdOutput, startup.hStdError}) {
        if (file != INVALID_HANDLE_VALUE) {
            CloseHandle(file);
        }
    }
    TProgramResult result;
    if (!started) {
        // The test's message says why, not only that the status is -1.
        result.Err = "the program did not start: Windows error " + std::to_string(notStarted);
        return result;
    }
    // The files are read only after the program has ended, when its output is complete.
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD status = 0;
    if (GetExitCodeProcess(process.hProcess, &status)) {
        result.Status = static_cast<int>(status);
    }
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    if (standardOutput.empty()) {
        result.Out = ReadFileBytes(out);
    }
    result.Err = WithLfEnds(ReadFileBytes(err));
    return result;
}

// Windows gives a console, never a pseudo-terminal, to a program it starts.
bool HasPseudoTerminals() {
    return false;
}
