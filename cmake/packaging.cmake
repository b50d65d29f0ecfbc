# What a desktop needs of an installed program (entry, AppStream data, icons, manual pages, the
# package's own documents) and the Debian package that carries it all (`make deb`).

install(FILES ${CMAKE_SOURCE_DIR}/resources/desktop/de.kalvoraw.KalvoraW.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/resources/desktop/de.kalvoraw.KalvoraW.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(DIRECTORY ${KALVORA_ICON_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor)

# Manual pages and the changelog go in compressed, as Debian's policy wants them (gzip -9n: no name,
# no time stamp, so the package is the same from every build).
find_program(KALVORA_GZIP gzip REQUIRED)
set(compressed)
foreach(page kalvoraw.1 kalvora-mkdata.1)
  set(out ${CMAKE_BINARY_DIR}/man/${page}.gz)
  add_custom_command(OUTPUT ${out}
                     COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/man
                     COMMAND ${KALVORA_GZIP} -9nc ${CMAKE_SOURCE_DIR}/docs/man/${page} > ${out}
                     DEPENDS ${CMAKE_SOURCE_DIR}/docs/man/${page})
  list(APPEND compressed ${out})
  install(FILES ${out} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endforeach()
set(changelog ${CMAKE_BINARY_DIR}/packaging/changelog.gz)
add_custom_command(OUTPUT ${changelog}
                   COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/packaging
                   COMMAND ${KALVORA_GZIP} -9nc ${CMAKE_SOURCE_DIR}/packaging/changelog > ${changelog}
                   DEPENDS ${CMAKE_SOURCE_DIR}/packaging/changelog)
list(APPEND compressed ${changelog})
add_custom_target(compressed_docs ALL DEPENDS ${compressed})
# The package is named in lower case, so its documents are too (not CMake's share/doc/KalvoraW).
set(package_docs ${CMAKE_INSTALL_DATADIR}/doc/kalvoraw)
install(FILES ${changelog} DESTINATION ${package_docs})
install(FILES ${CMAKE_SOURCE_DIR}/packaging/copyright DESTINATION ${package_docs})

# The Debian package. The run-time libraries are found by dpkg-shlibdeps from the programs;
# the fonts the drawing code asks for by name, Qt's German texts and the screen plugins are named here.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kalvoraw)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "KalvoraW-Team")
set(CPACK_PACKAGE_CONTACT "KalvoraW-Team <team@kalvoraw.invalid>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "German almanac calendar with a tear-off sheet and a diary")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
       "KalvoraW shows a tear-off calendar sheet (date, feast, moon phase, zodiac\n"
       "sign, week, and the saying of the day on its back) beside a day display of\n"
       "diary entries, birthdays, death days, world events, name patrons and\n"
       "holidays. It searches its almanac, keeps the user's diary and prints\n"
       "birthday, jubilee and name sheets. The user interface is German.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation, fonts-dejavu-core, qt6-qpa-plugins, qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://kalvoraw.invalid/")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION TRUE)
include(CPack)
