# SPDX-License-Identifier: GPL-3.0-or-later

# The Debian package of both programs, their desktop entry, icons and manual: `cpack -G DEB` in
# the build folder. Its dependencies are found by dpkg-shlibdeps from the programs' libraries;
# what no link shows is named here.

# Debian keeps a package's copyright and change log (compressed, with no time stamp of gzip's
# own) in its documentation folder.
set(ZESTAWNIK_DOCS ${CMAKE_INSTALL_DATADIR}/doc/zestawnik)
set(changelog ${PROJECT_BINARY_DIR}/packaging/changelog.gz)
add_custom_command(OUTPUT ${changelog}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/packaging
    COMMAND sh -c "gzip -9nc '${PROJECT_SOURCE_DIR}/packaging/changelog' > '${changelog}'"
    DEPENDS packaging/changelog
    VERBATIM)
add_custom_target(zestawnik_changelog ALL DEPENDS ${changelog})
install(FILES packaging/copyright ${changelog} DESTINATION ${ZESTAWNIK_DOCS})
# The guide with its pictures, where the manual pages point (not the note of the browser that
# drew some of them).
install(FILES docs/PODRECZNIK.md DESTINATION ${ZESTAWNIK_DOCS})
install(DIRECTORY docs/obrazy DESTINATION ${ZESTAWNIK_DOCS} FILES_MATCHING PATTERN "*.png")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zestawnik)
set(CPACK_PACKAGE_VENDOR Zestawnik)
set(CPACK_PACKAGE_CONTACT "Zestawnik <zestawnik@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "participant list of a radio contest from its Cabrillo logs")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "Zestawnik reads the Cabrillo logs of an amateur radio contest gathered in one\n"
    "folder and writes the list of the participants: one fixed-width line per log\n"
    "with the call sign and, as chosen, the category, the QSO count, the claimed\n"
    "score, the e-mail, the operators, the name and the address. It has a window\n"
    "(zestawnik) and a command line (zestawnik-cli). Its texts are Polish.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION hamradio)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt's own texts in Polish (the buttons of its boxes), which the window loads by name, and the
# field's country file, which scoring reads from hamradio-files' folder.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-translations-l10n, hamradio-files")
# "Otwórz listę" opens the list with the desktop's program for it, through xdg-open.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS xdg-utils)
include(CPack)
