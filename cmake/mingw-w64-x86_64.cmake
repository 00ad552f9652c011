# Cross-building the Windows program on Linux with MinGW-w64
# (Debian: g++-mingw-w64-x86-64).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(LAYERFOLD_MINGW_TRIPLE x86_64-w64-mingw32)
# Debian ships the compilers in two thread models; the POSIX one has
# std::thread and std::mutex, which GoogleTest needs. Elsewhere there may be
# only the plain names.
find_program(CMAKE_C_COMPILER NAMES ${LAYERFOLD_MINGW_TRIPLE}-gcc-posix ${LAYERFOLD_MINGW_TRIPLE}-gcc REQUIRED)
find_program(CMAKE_CXX_COMPILER NAMES ${LAYERFOLD_MINGW_TRIPLE}-g++-posix ${LAYERFOLD_MINGW_TRIPLE}-g++ REQUIRED)
set(CMAKE_RC_COMPILER ${LAYERFOLD_MINGW_TRIPLE}-windres)

# Headers and libraries come from the MinGW-w64 tree, programs from the host.
set(CMAKE_FIND_ROOT_PATH /usr/${LAYERFOLD_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
