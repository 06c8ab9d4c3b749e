// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstddef>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The calls of a program that runs in a console or a terminal, which differ between operating
// systems. Text crosses them as UTF-8.

// Makes a write to a pipe whose reader has gone fail (a write error) instead of ending the
// program.
void FailWritesToClosedPipes();

// Whether the stream is an interactive terminal.
bool IsTerminal(std::FILE* stream);

// The width, in columns, of the terminal the stream shows on; 0 when the system gives none.
std::size_t TerminalColumns(std::FILE* stream);

// The program's arguments as UTF-8; Windows gives them as UTF-16, which argv holds only as far as
// the ANSI code page reaches.
std::vector<std::string> CommandLineArguments(int argc, char** argv);

// Writes the UTF-8 text to the stream. A Windows console is given it as UTF-16, which it shows
// whatever its code page and font; anywhere else, a file or a pipe too, it goes as its bytes.
void WriteText(std::FILE* stream, std::string_view text);

// Has a Windows console show the program's UTF-8 text as such, until the program ends.
void UseUtf8Console();

// A line typed on the terminal of standard input, not shown as it is typed (a password), without
// its end; none when standard input is no terminal or the input ends first.
std::optional<std::string> ReadHiddenLine();
