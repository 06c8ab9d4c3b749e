#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The message a finished run shows: where the list went (its sentence) and how many logs it read.
inline std::string ExpectedCompletion(std::string_view written, std::size_t logs) {
    return "Analiza zakończona!\n" + std::string(written) + "\n\nSprawdzono " +
           std::to_string(logs) + " logów.";
}
