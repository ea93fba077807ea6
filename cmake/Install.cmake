# Installation: the programs, the reference files, the textures and the demo data file go into one folder
# (the editor reads its reference files from its own folder), plus links in bin/, a desktop entry and an
# icon, the metainfo and the manual pages. `make package` turns the same tree into a Debian package with
# CPack.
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

# The desktop entry, the icons, the metainfo, the manual pages, the changelog and the copyright file.
add_subdirectory(packaging)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME orrelis-map-editor)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Orrelis map editor developers <maintainers@orrelis-map.example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "editor for the universe map of the space game Orrelis")
# Debian wants the lines of the description within 80 columns.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
    "An editor for players and modders of the space game Orrelis. It opens the"
    "game's data file and shows the galaxy, a grid of 20 by 10 sectors joined by"
    "gates, and in each sector its suns, planets, asteroids, stations with their"
    "wares and docked ships, and ships. Everything can be edited, with undo and"
    "redo, and a map check finds what the game would trip on before the file is"
    "saved."
    ""
    "The package also holds the command-line tool orrelis-map, which reads,"
    "writes, checks and draws the same files for scripts, and the project's own"
    "reference files, textures and a demo data file.")
set(CPACK_DEBIAN_PACKAGE_SECTION editors)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://orrelis-map.example.org/)
# The programs are stripped; their debug symbols go into the -dbgsym package (a .ddeb beside the .deb),
# found by build id as Debian's are.
set(CPACK_DEBIAN_DEBUGINFO_PACKAGE ON)
set(CPACK_POST_BUILD_SCRIPTS ${CMAKE_SOURCE_DIR}/packaging/RepairDebugPackage.cmake)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt's own Russian texts (file and colour dialogs, message box buttons) for the Russian interface.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-translations-l10n, fonts-liberation2, fonts-wine")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
include(CPack)
