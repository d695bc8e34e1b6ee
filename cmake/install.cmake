# What `cmake --install` puts into a prefix, and the Debian package CPack makes of it (`make package`).
# Included last, so that every target exists and the ones still to come are picked up by name.
include(GNUInstallDirs)

# The reverse-DNS name of the program on the desktop: the .desktop file, the icon and the metadata.
set(FIELDSMITH_APP_ID io.fieldsmith.Fieldsmith)
set(FIELDSMITH_ICON_SIZES 16 32 48 64 128 256)

# Our libraries are static and Qt comes from the system's library folders, so the installed
# programs need no run path; CMake drops the build tree's on install.
set(FIELDSMITH_INSTALLED_PROGRAMS fieldsmith fieldsmith-emulator)
if(TARGET fieldsmith-cli)
  list(APPEND FIELDSMITH_INSTALLED_PROGRAMS fieldsmith-cli)
endif()
install(TARGETS ${FIELDSMITH_INSTALLED_PROGRAMS} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# The manuals come from their own build step; a build without them installs the rest.
install(FILES ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/manual/manual_en.pdf
              ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/manual/manual_cn.pdf
        DESTINATION ${CMAKE_INSTALL_DATADIR}/fieldsmith/manual OPTIONAL)

# The program's icon, painted by our icon tool at every size of the hicolor theme.
set(icon_root ${CMAKE_BINARY_DIR}/icons/hicolor)
set(icon_files)
foreach(size IN LISTS FIELDSMITH_ICON_SIZES)
  set(icon ${icon_root}/${size}x${size}/apps/${FIELDSMITH_APP_ID}.png)
  list(APPEND icon_files ${icon})
  install(FILES ${icon} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
add_custom_command(
  OUTPUT ${icon_files}
  COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0
          $<TARGET_FILE:make_icons> --program-icon ${icon_root} ${FIELDSMITH_APP_ID} ${FIELDSMITH_ICON_SIZES}
  DEPENDS make_icons
  COMMENT "Painting the program's icon"
  VERBATIM)
add_custom_target(program_icon ALL DEPENDS ${icon_files})

install(FILES ${CMAKE_SOURCE_DIR}/resources/desktop/${FIELDSMITH_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)

set(FIELDSMITH_METAINFO_BINARIES "")
foreach(program IN LISTS FIELDSMITH_INSTALLED_PROGRAMS)
  string(APPEND FIELDSMITH_METAINFO_BINARIES "    <binary>${program}</binary>\n")
endforeach()
configure_file(${CMAKE_SOURCE_DIR}/resources/desktop/${FIELDSMITH_APP_ID}.metainfo.xml.in
               ${CMAKE_BINARY_DIR}/${FIELDSMITH_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/${FIELDSMITH_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The Debian package: its dependencies are found by dpkg-shlibdeps from the libraries the
# programs link, so they follow whatever Qt the build machine has.
set(FIELDSMITH_PACKAGE_CONTACT "Fieldsmith developers <developers@fieldsmith.io>"
    CACHE STRING "Maintainer named in the Debian package")
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME fieldsmith)
set(CPACK_PACKAGE_VENDOR Fieldsmith)
set(CPACK_PACKAGE_CONTACT ${FIELDSMITH_PACKAGE_CONTACT})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Design, transfer and monitor the detection areas of a 2D laser scanner")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Fieldsmith designs the detection areas of a two-dimensional laser scanner on an automated
vehicle, writes them into the sensor and reads them back over a serial port, TCP or UDP, shows
the live scan and simulates the sensor's inputs and outputs. It comes with an emulator of the
sensor for working without the hardware.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The manual is opened through the desktop's handler for files.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS xdg-utils)
set(CPACK_STRIP_FILES ON)
include(CPack)
