# The Debian package: `cpack --preset default` after a build (or
# `cpack -G DEB` in the build folder); for Windows a zip (`cpack --preset
# windows`).
set(CPACK_PACKAGE_NAME kesto)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "conference menu builder for PCBoard bulletin boards")
set(CPACK_PACKAGE_DESCRIPTION
  "Kesto writes and keeps up to date the conference menu display file CNFN of a\n"
  "PCBoard BBS that runs under DOSBox or dosemu, from the Linux host, in any\n"
  "terminal or unattended from cron. Seven programs: the menu that starts the\n"
  "others (kesto), the settings (kestoc), the conference data update (kestou),\n"
  "the appearance editor (kestoe), the report that writes the menu (kestor),\n"
  "the description merge from a text file (kestodm) and a viewer that shows\n"
  "a display file as callers see it (kestov).")
string(JOIN "" CPACK_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/package)
if(WIN32)
  # One folder, kesto-VERSION-win64, with the programs, the manual pages as
  # text, the README, the licence, the changelog and the sample board.
  set(CPACK_GENERATOR ZIP)
  set(CPACK_PACKAGE_FILE_NAME kesto-${PROJECT_VERSION}-win64)
  set(CPACK_STRIP_FILES ON)
  install(FILES ${CMAKE_SOURCE_DIR}/LICENSE DESTINATION . RENAME LICENSE.txt)
  install(FILES ${CMAKE_SOURCE_DIR}/CHANGELOG.md DESTINATION .)
  include(CPack)
  return()
endif()
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Kesto developers <kesto@example.org>")
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)

# Debian's machine-readable copyright file: the holders and the text of the
# suite's licence are those of LICENSE, so the two cannot differ.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/LICENSE)
file(READ ${CMAKE_SOURCE_DIR}/LICENSE licence)
if(NOT licence MATCHES "\nCopyright \\(c\\) ([^\n]+)\n\n(.+)$")
  message(FATAL_ERROR "LICENSE has no \"Copyright (c) ...\" line followed by its terms")
endif()
set(KESTO_COPYRIGHT ${CMAKE_MATCH_1})
string(STRIP "${CMAKE_MATCH_2}" terms)
# In the copyright file each line of a licence's text is indented by one
# space, and a blank line is written " .".
string(REPLACE "\n\n" "\n.\n" terms "${terms}")
string(REPLACE "\n" "\n " terms "${terms}")
set(KESTO_LICENSE_TEXT " ${terms}")
configure_file(${CMAKE_CURRENT_LIST_DIR}/copyright.in ${CMAKE_BINARY_DIR}/doc/copyright @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/doc/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})

# Debian's changelog of a native package, from CHANGELOG.md.
find_program(GZIP gzip REQUIRED)
set(changelog ${CMAKE_BINARY_DIR}/doc/changelog)
add_custom_command(OUTPUT ${changelog}.gz
  COMMAND ${CMAKE_COMMAND} -DCHANGELOG=${CMAKE_SOURCE_DIR}/CHANGELOG.md -DOUTPUT=${changelog}
    -DPACKAGE=${CPACK_PACKAGE_NAME} -DVERSION=${PROJECT_VERSION}
    -DMAINTAINER=${CPACK_DEBIAN_PACKAGE_MAINTAINER} -DGZIP=${GZIP}
    -P ${CMAKE_CURRENT_LIST_DIR}/debian_changelog.cmake
  DEPENDS ${CMAKE_SOURCE_DIR}/CHANGELOG.md ${CMAKE_CURRENT_LIST_DIR}/debian_changelog.cmake
  VERBATIM)
add_custom_target(debian_changelog ALL DEPENDS ${changelog}.gz)
install(FILES ${changelog}.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})

include(CPack)
