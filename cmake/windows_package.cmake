# The Windows package: a zip with one folder that holds layerfold.exe and the
# data/ folder beside it, since the program reads data/ relative to its
# working folder (the program's own when started from Explorer).
#   cmake --build <build> --target layerfold_zip
# The install rules define the layout; the zip is an installation packed up.
set(CMAKE_INSTALL_MESSAGE NEVER)
install(TARGETS layerfold RUNTIME DESTINATION .)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/data/ DESTINATION data)

set(LAYERFOLD_ZIP ${PROJECT_BINARY_DIR}/layerfold-${PROJECT_VERSION}-windows-x86_64.zip)
set(LAYERFOLD_STAGE ${PROJECT_BINARY_DIR}/package)
file(GLOB LAYERFOLD_DATA_FILES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/data/*)
add_custom_command(OUTPUT ${LAYERFOLD_ZIP}
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${LAYERFOLD_STAGE}
  COMMAND ${CMAKE_COMMAND} --install ${PROJECT_BINARY_DIR} --prefix ${LAYERFOLD_STAGE}/layerfold
  COMMAND ${CMAKE_COMMAND} -E rm -f ${LAYERFOLD_ZIP}
  COMMAND ${CMAKE_COMMAND} -E chdir ${LAYERFOLD_STAGE} ${CMAKE_COMMAND} -E tar cf ${LAYERFOLD_ZIP} --format=zip layerfold
  DEPENDS layerfold ${LAYERFOLD_DATA_FILES}
  COMMENT "Packaging ${LAYERFOLD_ZIP}"
  VERBATIM)
add_custom_target(layerfold_zip DEPENDS ${LAYERFOLD_ZIP})
