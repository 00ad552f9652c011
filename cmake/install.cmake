# What `cmake --install` puts where: the program under libexec, its data under
# share, and a launcher in bin that starts the program next to the data, since
# the program reads data/ relative to its working directory.
include(GNUInstallDirs)

set(LAYERFOLD_LAUNCHER layerfold)

install(TARGETS layerfold RUNTIME DESTINATION ${CMAKE_INSTALL_LIBEXECDIR}/layerfold)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/data/ DESTINATION ${CMAKE_INSTALL_DATADIR}/layerfold/data)

# The launcher finds the program and the data relative to its own folder, so
# the prefix given to `cmake --install` may differ from the configured one and
# the installed tree may be moved. Install folders given as absolute paths do
# not follow the prefix: then the launcher names them as they are.
if(IS_ABSOLUTE "${CMAKE_INSTALL_BINDIR}" OR IS_ABSOLUTE "${CMAKE_INSTALL_LIBEXECDIR}"
   OR IS_ABSOLUTE "${CMAKE_INSTALL_DATADIR}")
  set(LAYERFOLD_LAUNCH_PROGRAM "${CMAKE_INSTALL_FULL_LIBEXECDIR}/layerfold/layerfold")
  set(LAYERFOLD_LAUNCH_DIR "${CMAKE_INSTALL_FULL_DATADIR}/layerfold")
else()
  file(RELATIVE_PATH LAYERFOLD_BIN_TO_PROGRAM ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_LIBEXECDIR}/layerfold/layerfold)
  file(RELATIVE_PATH LAYERFOLD_BIN_TO_SHARE ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_DATADIR}/layerfold)
  set(LAYERFOLD_LAUNCH_PROGRAM "$here/${LAYERFOLD_BIN_TO_PROGRAM}")
  set(LAYERFOLD_LAUNCH_DIR "$here/${LAYERFOLD_BIN_TO_SHARE}")
endif()
configure_file(${PROJECT_SOURCE_DIR}/packaging/layerfold.sh.in
  ${PROJECT_BINARY_DIR}/packaging/${LAYERFOLD_LAUNCHER} @ONLY)
install(PROGRAMS ${PROJECT_BINARY_DIR}/packaging/${LAYERFOLD_LAUNCHER} DESTINATION ${CMAKE_INSTALL_BINDIR})

configure_file(${PROJECT_SOURCE_DIR}/packaging/layerfold.desktop.in
  ${PROJECT_BINARY_DIR}/packaging/layerfold.desktop @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/packaging/layerfold.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/res/layerfold.png DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps)
# The smaller sizes are made from res/layerfold.png once and kept, so that
# installing needs no image tools; a desktop picks the size it draws.
foreach(size 16 22 24 32 48 64 128)
  install(FILES ${PROJECT_SOURCE_DIR}/res/icons/layerfold-${size}.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME layerfold.png)
endforeach()

# AppStream data for software centres. The release date is the build's date,
# or SOURCE_DATE_EPOCH's when set, so that a package build is reproducible.
string(TIMESTAMP LAYERFOLD_RELEASE_DATE "%Y-%m-%d" UTC)
configure_file(${PROJECT_SOURCE_DIR}/packaging/layerfold.metainfo.xml.in
  ${PROJECT_BINARY_DIR}/packaging/io.github.layerfold.Layerfold.metainfo.xml @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/packaging/io.github.layerfold.Layerfold.metainfo.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The man page, made from the built program's --help, where help2man is
# there; without it nothing else is missing.
find_program(LAYERFOLD_HELP2MAN help2man)
if(LAYERFOLD_HELP2MAN)
  set(LAYERFOLD_MAN_PAGE ${PROJECT_BINARY_DIR}/packaging/layerfold.1)
  add_custom_command(OUTPUT ${LAYERFOLD_MAN_PAGE}
    COMMAND ${PROJECT_SOURCE_DIR}/packaging/man_page.sh ${LAYERFOLD_HELP2MAN} $<TARGET_FILE:layerfold>
      ${LAYERFOLD_MAN_PAGE}
    DEPENDS layerfold ${PROJECT_SOURCE_DIR}/packaging/man_page.sh
    COMMENT "Making the man page from layerfold --help"
    VERBATIM)
  add_custom_target(layerfold_man_page ALL DEPENDS ${LAYERFOLD_MAN_PAGE})
  install(FILES ${LAYERFOLD_MAN_PAGE} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
else()
  message(STATUS "No help2man: the man page is not made, and not installed")
endif()
