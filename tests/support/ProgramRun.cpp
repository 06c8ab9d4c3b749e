// SPDX-License-Identifier: GPL-3.0-or-later

#include "ProgramRun.h"

#include "TempFolder.h"
#include "Utf8Path.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <cstdlib>

#ifdef _WIN32

namespace {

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
        // Backslashes before a quote are doubled and one more escapes the quote: one backslash and
        // a quote become three and a quote. Before other characters they stay as they are.
        line.append(c == L'"' ? 2 * backslashes + 1 : backslashes, L'\\');
        backslashes = 0;
        line += c;
    }
    // The closing quote follows, so backslashes at the end are doubled, or the last would escape
    // it.
    line.append(2 * backslashes, L'\\');
    line += L'"';
}

HANDLE InheritableFile(const std::filesystem::path& path) {
    // TRUE makes the handle inheritable, without which the child could not write to it.
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    return CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                       CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
}

std::string WithLfEnds(std::string text) {
    std::string lines;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Only a CR right before an LF is dropped; a lone one, or one ending the text, stays.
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
    // This branch runs a program with its errors in a file only; asking for a terminal gives an
    // empty result at once.
    if (errorStream != TErrorStream::File) {
        return {};
    }
    // Must live until the streams have been read back at the end.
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
    // CreateProcessW may write into the command line, so it gets the string's own buffer. Both
    // files must be open before it is tried.
    const bool started =
        startup.hStdOutput != INVALID_HANDLE_VALUE && startup.hStdError != INVALID_HANDLE_VALUE &&
        CreateProcessW(nullptr, line.data(), nullptr, nullptr, TRUE, CREATE_NO_WINDOW, nullptr,
                       workingFolder.c_str(), &startup, &process);
    // The child holds its own copies, so these are closed whether or not it started.
    for (const HANDLE file : {startup.hStdOutput, startup.hStdError}) {
        if (file != INVALID_HANDLE_VALUE) {
            CloseHandle(file);
        }
    }
    TProgramResult result;
    if (!started) {
        return result;
    }
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD status = 0;
    if (GetExitCodeProcess(process.hProcess, &status)) {
        result.Status = static_cast<int>(status);
    }
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    // Output sent to a file of the caller's stays there and is not read back.
    if (standardOutput.empty()) {
        result.Out = ReadFileBytes(out);
    }
    result.Err = WithLfEnds(ReadFileBytes(err));
    return result;
}

#else

TProgramResult RunProgram(const std::filesystem::path& program,
                          const std::vector<std::string>& args,
                          const std::filesystem::path& workingFolder, TErrorStream errorStream,
                          const std::filesystem::path& standardOutput,
                          unsigned short terminalColumns,
                          const std::function<void()>& beforeStart) {
    TTempFolder streams;
    const std::string out =
        standardOutput.empty() ? (streams / "out").string() : standardOutput.string();
    const std::string err = (streams / "err").string();
    int terminal = -1;
    std::string terminalName;
    if (errorStream != TErrorStream::File) {
        // The terminal pair is opened before the fork, so the child can open the other side by
        // name. O_NOCTTY keeps it from becoming the controlling terminal of the tests.
        terminal = ::posix_openpt(O_RDWR | O_NOCTTY);
        if (terminal < 0 || ::grantpt(terminal) != 0 || ::unlockpt(terminal) != 0) {
            return {};
        }
        terminalName = ::ptsname(terminal);
        // Zero columns leaves the terminal's size as the system made it.
        const winsize size{.ws_row = 24, .ws_col = terminalColumns, .ws_xpixel = 0, .ws_ypixel = 0};
        if (terminalColumns != 0 && ::ioctl(terminal, TIOCSWINSZ, &size) != 0) {
            ::close(terminal);
            return {};
        }
    }
    const pid_t child = ::fork();
    if (child == 0) {
        // Both files are opened before the chdir, so a relative output path counts from the tests'
        // folder, while a relative program path counts from the working folder.
        const int outFile = errorStream == TErrorStream::TerminalForBoth
                                ? ::open(terminalName.c_str(), O_WRONLY | O_NOCTTY)
                                : ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int errFile = terminal < 0 ? ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600)
                                         : ::open(terminalName.c_str(), O_WRONLY | O_NOCTTY);
        if (outFile < 0 || errFile < 0 || ::dup2(outFile, 1) < 0 || ::dup2(errFile, 2) < 0 ||
            ::chdir(workingFolder.c_str()) != 0) {
            // _Exit skips the exit handlers and buffered output copied from the test process. The
            // status 127 looks the same as a program that itself ends with 127.
            std::_Exit(127);
        }
        // Runs in the child, after its streams and folder are set, so what it changes in the
        // process reaches the program and not the tests.
        if (beforeStart) {
            beforeStart();
        }
        std::string name = program.string();
        std::vector<std::string> copies = args;
        // The pointers lead into name and copies, which must stay unchanged until execv; the null
        // pointer ends the list. execv returns only when it fails.
        std::vector<char*> argv{name.data()};
        for (auto& arg : copies) {
            argv.push_back(arg.data());
        }
        argv.push_back(nullptr);
        ::execv(name.c_str(), argv.data());
        std::_Exit(127);
    }
    TProgramResult result;
    if (terminal >= 0) {
        // Read while the child writes, so that a full terminal buffer never stops it; the read
        // fails once the child has closed its side.
        char buffer[4096];
        for (ssize_t count; (count = ::read(terminal, buffer, sizeof buffer)) > 0;) {
            result.Err.append(buffer, static_cast<std::size_t>(count));
        }
        ::close(terminal);
    }
    int status = 0;
    // A failed fork, or a child ended by a signal, leaves Status at its initial value and the
    // files unread, though text already read from a terminal stays in Err.
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status)) {
        return result;
    }
    result.Status = WEXITSTATUS(status);
    // With a terminal for both, the two streams arrive mixed in Err and Out stays empty.
    if (errorStream != TErrorStream::TerminalForBoth && standardOutput.empty()) {
        result.Out = ReadFileBytes(out);
    }
    if (terminal < 0) {
        result.Err = ReadFileBytes(err);
    }
    return result;
}

#endif
