# SPDX-License-Identifier: GPL-3.0-or-later

# On Windows a program reads the field's country file beside itself, where the installer puts it:
# the build puts this machine's (hamradio-files') beside the built program too, so that it runs in
# the build folder, its tests under Wine too, as installed.
function(zestawnik_country_file_beside target)
    set(country_file /usr/share/hamradio-files/cty.dat)
    if(NOT WIN32 OR NOT EXISTS ${country_file})
        return()
    endif()
    add_custom_command(TARGET ${target} POST_BUILD
        COMMAND ${CMAKE_COMMAND} -E copy_if_different ${country_file}
            $<TARGET_FILE_DIR:${target}>/cty.dat
        VERBATIM)
endfunction()
