# The Debian package: `cpack --preset default` after a build (or
# `cpack -G DEB` in the build folder).
set(CPACK_GENERATOR DEB)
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
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Kesto developers <kesto@example.org>")
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/package)
include(CPack)
