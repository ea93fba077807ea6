# Run by CPack after it built the packages: puts the -dbgsym package into the form that Debian's own have.
# CPack writes its md5sums with the paths of its scratch folder, marks the debug files executable and
# leaves out the documentation folder, which in Debian's debug packages is a link to the main package's.
foreach(package ${CPACK_PACKAGE_FILES})
    if(NOT package MATCHES "-dbgsym_[^/]*\\.ddeb$")
        continue()
    endif()
    set(root ${package}.root)
    file(REMOVE_RECURSE ${root})
    execute_process(COMMAND dpkg-deb --raw-extract ${package} ${root} COMMAND_ERROR_IS_FATAL ANY)
    file(GLOB_RECURSE debug_files RELATIVE ${root} ${root}/usr/lib/debug/*)
    set(md5sums "")
    foreach(f ${debug_files})
        file(CHMOD ${root}/${f} PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
        file(MD5 ${root}/${f} sum)
        string(APPEND md5sums "${sum}  ${f}\n")
    endforeach()
    file(WRITE ${root}/DEBIAN/md5sums "${md5sums}")
    file(MAKE_DIRECTORY ${root}/usr/share/doc)
    file(CREATE_LINK ${CPACK_PACKAGE_NAME} ${root}/usr/share/doc/${CPACK_PACKAGE_NAME}-dbgsym SYMBOLIC)
    execute_process(COMMAND dpkg-deb --root-owner-group --build ${root} ${package}
                    OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
    file(REMOVE_RECURSE ${root})
endforeach()
