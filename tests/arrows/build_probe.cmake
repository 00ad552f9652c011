# Builds one arrow probe and checks how it came out (see CMakeLists.txt).
#   cmake -DBUILD_DIR=… -DTARGET=… -DROOM=… -DHEADER=… -DOUTCOME=refused|builds -DSOURCE_DIR=… -P build_probe.cmake

# A header that does not exist would be refused by any build: the probe
# would prove nothing.
if(NOT EXISTS ${SOURCE_DIR}/${HEADER})
  message(FATAL_ERROR "${HEADER} is not in the source tree; the probe needs a header that exists")
endif()

execute_process(COMMAND ${CMAKE_COMMAND} --build ${BUILD_DIR} --target ${TARGET}
  RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)

# GCC and clang say it in their own words.
string(REGEX MATCH "[^\n]*(${HEADER}: No such file or directory|'${HEADER}' file not found)[^\n]*" refusal "${output}")
if(OUTCOME STREQUAL "refused")
  if(status EQUAL 0)
    message(FATAL_ERROR "${ROOM}/ compiled an include of ${HEADER}: its flags let it see a room above it")
  endif()
  if(NOT refusal)
    message(FATAL_ERROR "${ROOM}/'s include of ${HEADER} failed, but not for the header being out of sight:\n${output}")
  endif()
  message(STATUS "refused as it should be: ${refusal}")
elseif(OUTCOME STREQUAL "builds")
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${ROOM}/ could not compile an include of ${HEADER}, a room it may use:\n${output}")
  endif()
  message(STATUS "${ROOM}/ compiles an include of ${HEADER}")
else()
  message(FATAL_ERROR "unknown outcome '${OUTCOME}': refused or builds")
endif()
