# The Debian package of the installed suite, werklog_<version>_<arch>.deb, made by `cpack -G DEB` in the build
# tree (scripts/package). The libraries the programs link come through dpkg-shlibdeps; what they load or open at
# run time is named here: Qt's SQLite driver, its SVG image plugin for the icons (a release build drops the unused
# link to Qt Svg, so shlibdeps does not name it) and translations, the Hunspell dictionaries the diary's languages link
# to, libcurl for the FTP upload and xdg-utils for opening files and mail. Recommended: Qt's image-format plugins,
# which read TIFF logos and photos, and a PDF viewer for the PDFs the diary opens.
set(CPACK_PACKAGE_NAME werklog)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Ostrana - Software")
set(CPACK_PACKAGE_CONTACT "Werklog <werklog@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "construction-site diary with cost, fee and yield calculators")
# Debian wants the lines of the extended description within 80 characters.
set(CPACK_PACKAGE_DESCRIPTION
  "Werklog is a construction-site diary: one project file per building project
with its companies, daily reports and photos. Kalkuvo (ramvero) calculates
construction costs, the architect's fee after the HOAI 2013 and the yield of a
sale or rental; Tarvelo (baukosten) estimates the construction costs of a
single-family house.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
  "libqt5sql5-sqlite, libqt5svg5, qttranslations5-l10n, libcurl4, xdg-utils, hunspell-de-de, hunspell-en-gb, hunspell-en-us, hunspell-es, hunspell-el, hunspell-ro, hunspell-ru")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt5-image-formats-plugins, evince | pdf-viewer")
# Installed-Size as the unpacked tree.
set(CPACK_POST_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/PackageInstalledSize.cmake)

# The copyright file and the changelog Debian asks every package for, the changelog compressed as the manual pages.
configure_file(package/changelog.in ${CMAKE_BINARY_DIR}/package/changelog @ONLY)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/package/changelog.gz
  COMMAND ${WL_GZIP} -9nkf ${CMAKE_BINARY_DIR}/package/changelog
  DEPENDS ${CMAKE_BINARY_DIR}/package/changelog
  COMMENT "Compressing the changelog")
add_custom_target(package-changelog ALL DEPENDS ${CMAKE_BINARY_DIR}/package/changelog.gz)
install(FILES package/copyright ${CMAKE_BINARY_DIR}/package/changelog.gz DESTINATION share/doc/werklog)
include(CPack)
