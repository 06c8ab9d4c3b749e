# Every real target links zestawnik_options: warnings and sanitizers hang off this one place.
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

if(ZESTAWNIK_SANITIZE)
    target_compile_options(zestawnik_options INTERFACE
        -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
    target_link_options(zestawnik_options INTERFACE -fsanitize=address,undefined)
endif()

# The fuzz targets: everything instrumented for libFuzzer's coverage, with the same sanitizers.
if(ZESTAWNIK_FUZZ)
    if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
        message(FATAL_ERROR "ZESTAWNIK_FUZZ needs clang++ (libFuzzer): -DCMAKE_CXX_COMPILER=clang++")
    endif()
    target_compile_options(zestawnik_options INTERFACE
        -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all
        -fno-omit-frame-pointer -g)
    target_link_options(zestawnik_options INTERFACE -fsanitize=address,undefined)
endif()
