# SPDX-License-Identifier: GPL-3.0-or-later

# Embeds packaging/windows/program.manifest in a Windows program: common controls 6, per-monitor
# DPI awareness and UTF-8 as the ANSI code page.
function(zestawnik_windows_manifest target)
    if(NOT WIN32)
        return()
    endif()
    set(PROGRAM ${target})
    set(folder ${PROJECT_SOURCE_DIR}/packaging/windows)
    configure_file(${folder}/program.manifest.in ${CMAKE_CURRENT_BINARY_DIR}/${target}.manifest
        @ONLY)
    configure_file(${folder}/program.rc.in ${CMAKE_CURRENT_BINARY_DIR}/${target}.rc @ONLY)
    target_sources(${target} PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/${target}.rc)
    # windres reads the manifest named in the script; a changed manifest rebuilds the resource.
    set_property(SOURCE ${CMAKE_CURRENT_BINARY_DIR}/${target}.rc APPEND PROPERTY OBJECT_DEPENDS
        ${CMAKE_CURRENT_BINARY_DIR}/${target}.manifest)
endfunction()
