# SPDX-License-Identifier: GPL-3.0-or-later

# Warnings and sanitizers hang off this one place; the engine passes it on to every target that
# links it.
add_library(zestawnik_options INTERFACE)

if(MSVC)
    target_compile_options(zestawnik_options INTERFACE /W4 /utf-8)
    if(ZESTAWNIK_WARNINGS_AS_ERRORS)
        target_compile_options(zestawnik_options INTERFACE /WX)
    endif()
else()
    target_compile_options(zestawnik_options INTERFACE
        -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wsign-conversion
        -Wnon-virtual-dtor -Wold-style-cast -Woverloaded-virtual)
    if(ZESTAWNIK_WARNINGS_AS_ERRORS)
        target_compile_options(zestawnik_options INTERFACE -Werror)
    endif()
endif()

# The fuzz targets run under the same sanitizers, everything instrumented for libFuzzer's coverage.
if(ZESTAWNIK_FUZZ AND NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "ZESTAWNIK_FUZZ needs clang++ (libFuzzer): -DCMAKE_CXX_COMPILER=clang++")
endif()
if(ZESTAWNIK_SANITIZE OR ZESTAWNIK_FUZZ)
    target_compile_options(zestawnik_options INTERFACE
        -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
    target_link_options(zestawnik_options INTERFACE -fsanitize=address,undefined)
endif()
if(ZESTAWNIK_FUZZ)
    target_compile_options(zestawnik_options INTERFACE -fsanitize=fuzzer-no-link -g)
endif()
# ThreadSanitizer cannot share a build with AddressSanitizer; it watches the run's reading threads.
if(ZESTAWNIK_THREAD_SANITIZE)
    if(ZESTAWNIK_SANITIZE OR ZESTAWNIK_FUZZ)
        message(FATAL_ERROR "ZESTAWNIK_THREAD_SANITIZE cannot be combined with ZESTAWNIK_SANITIZE or ZESTAWNIK_FUZZ")
    endif()
    target_compile_options(zestawnik_options INTERFACE -fsanitize=thread -fno-omit-frame-pointer)
    target_link_options(zestawnik_options INTERFACE -fsanitize=thread)
endif()
