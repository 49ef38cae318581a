# The Debian package "melodrome", made from a configured build tree with `cpack -G DEB`.
# It holds what packaging/CMakeLists.txt installs, under /usr.
set(CPACK_PACKAGE_NAME melodrome)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "KORVA Ltd")
set(CPACK_PACKAGE_CONTACT ${MELODROME_MAINTAINER})
# The synopsis does not repeat the package's name, as Debian asks.
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "music catalogue database maintenance and customer questionnaire")
# One paragraph, lines short enough for the extended description of a Debian package.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
  "Melodrome Utilities backs up, restores, repairs and compacts the database of"
  "the Melodrome music catalogue; melodrome-db does the same from the command"
  "line. Melodrome Questionnaire is a twelve-page customer questionnaire whose"
  "reply is printed, faxed or mailed to the maker.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# dpkg-shlibdeps names the runtime packages of Qt, SQLite, libsodium, libcurl and libcups.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# survey32 hands mail to the desktop client through xdg-email and prints through a print
# server (CUPS) in the Times metrics the reply asks for.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils, cups-client, fonts-liberation")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)

include(CPack)
