# Installation: the programs, the reference files, the textures and the demo data file go into one folder
# (the editor reads its reference files from its own folder), plus links in bin/, a desktop entry and an
# icon. `make package` turns the same tree into a Debian package with CPack.
include(GNUInstallDirs)

set(ORRELIS_INSTALL_FOLDER ${CMAKE_INSTALL_LIBDIR}/orrelis-map-editor)
set(bin ${CMAKE_RUNTIME_OUTPUT_DIRECTORY})

install(TARGETS orrelis-map RUNTIME DESTINATION ${ORRELIS_INSTALL_FOLDER})
if(TARGET orrelis-editor)
    install(TARGETS orrelis-editor RUNTIME DESTINATION ${ORRELIS_INSTALL_FOLDER})
endif()
install(FILES ${bin}/44001.txt ${bin}/Stations.dat ${bin}/demo.obj DESTINATION ${ORRELIS_INSTALL_FOLDER})
install(DIRECTORY ${bin}/Space DESTINATION ${ORRELIS_INSTALL_FOLDER})

# Links in bin/ point into the program folder; the editor resolves its own folder from the real path.
foreach(program orrelis-editor orrelis-map)
    install(CODE "
        set(link \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/${program}\")
        file(MAKE_DIRECTORY \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}\")
        file(CREATE_LINK \"../${ORRELIS_INSTALL_FOLDER}/${program}\" \"\${link}\" SYMBOLIC)
    ")
endforeach()

install(FILES ${CMAKE_SOURCE_DIR}/packaging/orrelis-map-editor.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/orrelis-map-editor.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME orrelis-map-editor)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Orrelis map editor developers <maintainers@orrelis-map.example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Editor for the universe map of the space game Orrelis")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt's own Russian texts (file and colour dialogs, message box buttons) for the Russian interface.
set(CPACK_DEBIAN_PACKAGE_DEPENDS qt6-translations-l10n)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
include(CPack)
