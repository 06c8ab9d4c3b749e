// SPDX-License-Identifier: GPL-3.0-or-later

// The terminal and the command line on POSIX systems.

#include "Console.h"

#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

// Answers questions about the terminal with isatty, ioctl and termios, and passes arguments and
// text on byte for byte.
bool IsTerminal(std::FILE* stream) {
    return isatty(fileno(stream)) != 0;
}

std::size_t TerminalColumns(std::FILE* stream) {
    winsize size{};
    return ioctl(fileno(stream), TIOCGWINSZ, &size) == 0 ? size.ws_col : 0;
}

std::vector<std::string> CommandLineArguments(int argc, char** argv) {
    return {argv, argv + argc};
}

void WriteText(std::FILE* stream, std::string_view text) {
    std::fwrite(text.data(), 1, text.size(), stream);
}

void UseUtf8Console() {}

std::optional<std::string> ReadHiddenLine() {
    termios shown{};
    if (isatty(STDIN_FILENO) == 0 || tcgetattr(STDIN_FILENO, &shown) != 0) {
        return std::nullopt;
    }
    termios hidden = shown;
    // Only ECHO is cleared, in a copy, so the settings in shown can be put back as they were once
    // the line is read.
    hidden.c_lflag &= ~static_cast<tcflag_t>(ECHO);
    tcsetattr(STDIN_FILENO, TCSAFLUSH, &hidden);
    std::string line;
    int c = 0;
    while ((c = std::fgetc(stdin)) != EOF && c != '\n') {
        line += static_cast<char>(c);
    }
    tcsetattr(STDIN_FILENO, TCSAFLUSH, &shown);
    // Enter alone gives an empty line, end of input with nothing typed gives none; "ab" cut off by
    // end of input is still returned.
    if (c == EOF && line.empty()) {
        return std::nullopt;
    }
    return line;
}
