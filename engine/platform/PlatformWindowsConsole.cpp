// SPDX-License-Identifier: GPL-3.0-or-later

// The console and the command line on Windows.

#include "Console.h"
#include "PlatformWindows.h"
#include "PlatformWindowsWide.h"

#include <io.h>

#include <algorithm>
#include <bit>
#include <climits>
#include <cstdlib>
#include <memory>

HANDLE HandleOf(std::FILE* stream) {
    // The C library hands the handle over as an integer: its bits are the handle.
    return std::bit_cast<HANDLE>(_get_osfhandle(_fileno(stream)));
}

bool IsTerminal(std::FILE* stream) {
    // _isatty holds for every character device, NUL too; only a console shows progress.
    DWORD mode = 0;
    return GetConsoleMode(HandleOf(stream), &mode) != 0;
}

std::size_t TerminalColumns(std::FILE* stream) {
    CONSOLE_SCREEN_BUFFER_INFO console{};
    if (GetConsoleScreenBufferInfo(HandleOf(stream), &console) == 0) {
        return 0;
    }
    const int columns = console.srWindow.Right - console.srWindow.Left + 1;
    return static_cast<std::size_t>(columns);
}

std::vector<std::string> CommandLineArguments(int, char**) {
    int count = 0;
    const std::unique_ptr<wchar_t*, HLOCAL (*)(HLOCAL)> args(
        CommandLineToArgvW(GetCommandLineW(), &count), &LocalFree);
    std::vector<std::string> arguments;
    for (int i = 0; args != nullptr && i < count; ++i) {
        arguments.push_back(Utf8FromWide(args.get()[i]));
    }
    return arguments;
}

void WriteText(std::FILE* stream, std::string_view text) {
    const HANDLE console = HandleOf(stream);
    DWORD mode = 0;
    if (text.empty() || text.size() > INT_MAX || GetConsoleMode(console, &mode) == 0) {
        std::fwrite(text.data(), 1, text.size(), stream);
        return;
    }
    const std::wstring wide = WideFromUtf8(text);
    // What the stream holds goes first; the console takes a long text in parts.
    std::fflush(stream);
    constexpr std::size_t Part = 8192;
    for (std::size_t start = 0; start < wide.size();) {
        std::size_t length = std::min(Part, wide.size() - start);
        // A character of two UTF-16 units stays whole.
        if (start + length < wide.size() && IS_HIGH_SURROGATE(wide[start + length - 1])) {
            --length;
        }
        DWORD written = 0;
        if (WriteConsoleW(console, wide.data() + start, static_cast<DWORD>(length), &written,
                          nullptr) == 0) {
            return;
        }
        start += length;
    }
}

namespace {

UINT ConsoleCodePage = 0;

void RestoreConsoleCodePage() {
    SetConsoleOutputCP(ConsoleCodePage);
}

} // namespace

void UseUtf8Console() {
    ConsoleCodePage = GetConsoleOutputCP();
    if (ConsoleCodePage != 0 && ConsoleCodePage != CP_UTF8 && SetConsoleOutputCP(CP_UTF8)) {
        std::atexit(&RestoreConsoleCodePage);
    }
}

std::optional<std::string> ReadHiddenLine() {
    const HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
    DWORD shown = 0;
    if (GetConsoleMode(input, &shown) == 0) {
        return std::nullopt;
    }
    SetConsoleMode(input, shown & ~static_cast<DWORD>(ENABLE_ECHO_INPUT));
    std::wstring line;
    wchar_t c = 0;
    DWORD read = 0;
    bool ended = false;
    while (ReadConsoleW(input, &c, 1, &read, nullptr) != 0 && read == 1) {
        if (c == L'\r' || c == L'\n') {
            ended = true;
            break;
        }
        line += c;
    }
    SetConsoleMode(input, shown);
    if (!ended && line.empty()) {
        return std::nullopt;
    }
    return Utf8FromWide(line);
}
