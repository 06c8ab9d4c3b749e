# SPDX-License-Identifier: GPL-3.0-or-later

# The Windows packages: zestawnik-VERSION-setup.exe (NSIS, packaging/windows/zestawnik.nsi) and
# zestawnik-VERSION-windows.zip, each holding the programs, the guide as one HTML file with its
# pictures inside, the copyright and the licence, the country file with its notice, the rules
# files in zasady\ and libcurl's notice: `cmake --build <folder> --target windows_package`.
find_program(MAKENSIS makensis)
find_program(PANDOC pandoc)
# The field's country file and its MIT notice, from this Debian machine's hamradio-files: Windows
# has no package to take them from, so they are shipped beside the programs.
set(country_file /usr/share/hamradio-files/cty.dat)
set(country_notice /usr/share/doc/hamradio-files/copyright)
# libcurl's notice, as its licence asks, from the source it was built from (build-windows-deps).
find_file(ZESTAWNIK_CURL_NOTICE COPYING PATHS ${CMAKE_PREFIX_PATH} PATH_SUFFIXES share/doc/curl
    NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
if(NOT MAKENSIS OR NOT PANDOC OR NOT EXISTS ${country_file} OR NOT EXISTS ${country_notice}
        OR NOT ZESTAWNIK_CURL_NOTICE)
    message(STATUS
        "No Windows packages: makensis, pandoc, hamradio-files or libcurl's notice not found")
    return()
endif()

set(programs zestawnik-cli zestawnik)
set(folder ${PROJECT_BINARY_DIR}/windows-package)
set(stage ${folder}/Zestawnik)

# Shipped without their symbols: half the size.
set(staged)
foreach(program IN LISTS programs)
    list(APPEND staged ${stage}/${program}.exe)
    add_custom_command(OUTPUT ${stage}/${program}.exe
        COMMAND ${CMAKE_STRIP} -o ${stage}/${program}.exe $<TARGET_FILE:${program}>
        DEPENDS ${program}
        VERBATIM)
endforeach()

# The guide's Windows edition: the part on Windows first (packaging/windows/windows-guide.lua).
file(GLOB pictures CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/docs/obrazy/*.png)
set(edition ${PROJECT_SOURCE_DIR}/packaging/windows/windows-guide.lua)
add_custom_command(OUTPUT ${stage}/Podrecznik.html
    COMMAND ${PANDOC} --standalone --self-contained --resource-path=${PROJECT_SOURCE_DIR}/docs
        --lua-filter=${edition} --metadata "pagetitle=Zestawnik — podręcznik" -V lang=pl
        -o ${stage}/Podrecznik.html ${PROJECT_SOURCE_DIR}/docs/PODRECZNIK.md
    DEPENDS ${PROJECT_SOURCE_DIR}/docs/PODRECZNIK.md ${edition} ${pictures}
    VERBATIM)
# The licence beside the programs, as the GPL asks, and the country file's with it, as the MIT
# licence asks, named so that Windows opens them.
foreach(text copyright.txt:${PROJECT_SOURCE_DIR}/packaging/copyright
        LICENSE.txt:${PROJECT_SOURCE_DIR}/LICENSE
        cty.dat:${country_file} cty-copyright.txt:${country_notice}
        curl-copyright.txt:${ZESTAWNIK_CURL_NOTICE})
    string(REPLACE ":" ";" text ${text})
    list(GET text 0 name)
    list(GET text 1 source)
    add_custom_command(OUTPUT ${stage}/${name}
        COMMAND ${CMAKE_COMMAND} -E copy ${source} ${stage}/${name}
        DEPENDS ${source}
        VERBATIM)
    list(APPEND staged ${stage}/${name})
endforeach()
list(APPEND staged ${stage}/Podrecznik.html)
# The rules files, which --rules finds by their identifier in zasady\ beside the programs.
file(GLOB rules CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/engine/scores/rules/*.yaml)
foreach(source IN LISTS rules)
    cmake_path(GET source FILENAME name)
    add_custom_command(OUTPUT ${stage}/zasady/${name}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${stage}/zasady
        COMMAND ${CMAKE_COMMAND} -E copy ${source} ${stage}/zasady/${name}
        DEPENDS ${source}
        VERBATIM)
    list(APPEND staged ${stage}/zasady/${name})
endforeach()

# Each file of the stage once, by its path in the stage, for the installer to put in place and the
# uninstaller to remove; and the folders they go in.
set(list "!macro ZestawnikFiles ACTION\n")
foreach(file IN LISTS staged)
    cmake_path(RELATIVE_PATH file BASE_DIRECTORY ${stage} OUTPUT_VARIABLE name)
    string(REPLACE "/" "\\" name ${name})
    string(APPEND list "    !insertmacro \${ACTION} \"${name}\"\n")
endforeach()
string(APPEND list "!macroend\n!macro ZestawnikFolders ACTION\n")
string(APPEND list "    !insertmacro \${ACTION} \"zasady\"\n!macroend\n")
file(WRITE ${folder}/files.nsh "${list}")

set(setup ${PROJECT_BINARY_DIR}/zestawnik-${PROJECT_VERSION}-setup.exe)
set(zip ${PROJECT_BINARY_DIR}/zestawnik-${PROJECT_VERSION}-windows.zip)
add_custom_command(OUTPUT ${setup}
    COMMAND ${MAKENSIS} -V2 -INPUTCHARSET UTF8 -DVERSION=${PROJECT_VERSION} -DSTAGE=${stage}
        -DFILES=${folder}/files.nsh -DOUTFILE=${setup}
        ${PROJECT_SOURCE_DIR}/packaging/windows/zestawnik.nsi
    DEPENDS ${staged} ${folder}/files.nsh ${PROJECT_SOURCE_DIR}/packaging/windows/zestawnik.nsi
    VERBATIM)
add_custom_command(OUTPUT ${zip}
    COMMAND ${CMAKE_COMMAND} -E rm -f ${zip}
    COMMAND ${CMAKE_COMMAND} -E tar cf ${zip} --format=zip Zestawnik
    WORKING_DIRECTORY ${folder}
    DEPENDS ${staged}
    VERBATIM)
add_custom_target(windows_package DEPENDS ${setup} ${zip})
