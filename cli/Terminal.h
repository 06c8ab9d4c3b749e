#pragma once

#include <cstdio>

// Whether the stream is an interactive terminal, where a progress line makes sense.
bool IsTerminal(std::FILE* stream);
