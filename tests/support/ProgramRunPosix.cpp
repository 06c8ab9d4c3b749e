// SPDX-License-Identifier: GPL-3.0-or-later

#include "ProgramRun.h"

#include "TempFolder.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

// Runs a program in a forked child whose output goes to files in a temporary folder or to a new
// pseudo-terminal, while the parent drains the terminal, waits for the exit status and reads the
// files back. The temporary folder lives until RunProgram returns, so the files must be read
// before that. HasPseudoTerminals goes through the same open, grant and unlock steps that
// RunProgram needs for a terminal.
bool HasPseudoTerminals() {
    const int terminal = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (terminal < 0) {
        return false;
    }
    const bool usable = ::grantpt(terminal) == 0 && ::unlockpt(terminal) == 0;
    ::close(terminal);
    return usable;
}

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
        terminal = ::posix_openpt(O_RDWR | O_NOCTTY);
        if (terminal < 0 || ::grantpt(terminal) != 0 || ::unlockpt(terminal) != 0) {
            return {};
        }
        terminalName = ::ptsname(terminal);
        const winsize size{.ws_row = 24, .ws_col = terminalColumns, .ws_xpixel = 0, .ws_ypixel = 0};
        if (terminalColumns != 0 && ::ioctl(terminal, TIOCSWINSZ, &size) != 0) {
            ::close(terminal);
            return {};
        }
    }
    const pid_t child = ::fork();
    if (child == 0) {
        const int outFile = errorStream == TErrorStream::TerminalForBoth
                                ? ::open(terminalName.c_str(), O_WRONLY | O_NOCTTY)
                                : ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int errFile = terminal < 0 ? ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600)
                                         : ::open(terminalName.c_str(), O_WRONLY | O_NOCTTY);
        if (outFile < 0 || errFile < 0 || ::dup2(outFile, 1) < 0 || ::dup2(errFile, 2) < 0 ||
            ::chdir(workingFolder.c_str()) != 0) {
            // _Exit runs no destructors and no atexit handlers, so the child does not remove the
            // temporary folder that the parent still reads from.
            std::_Exit(127);
        }
        if (beforeStart) {
            beforeStart();
        }
        // execv takes pointers to writable characters, so the name and the arguments are copied
        // first; argv points into these copies and ends with a null pointer.
        std::string name = program.string();
        std::vector<std::string> copies = args;
        std::vector<char*> argv{name.data()};
        for (auto& arg : copies) {
            argv.push_back(arg.data());
        }
        argv.push_back(nullptr);
        ::execv(name.c_str(), argv.data());
        // Reached only when execv fails, since a successful call does not return; the parent then
        // gets Status 127, as it does for a failed redirection.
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
    // A child ended by a signal leaves Status at -1 and the files unread: Err then holds only what
    // came through a terminal, and Out is empty.
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status)) {
        return result;
    }
    result.Status = WEXITSTATUS(status);
    if (errorStream != TErrorStream::TerminalForBoth && standardOutput.empty()) {
        result.Out = ReadFileBytes(out);
    }
    // With a terminal, Err was already filled by the read loop above.
    if (terminal < 0) {
        result.Err = ReadFileBytes(err);
    }
    return result;
}
