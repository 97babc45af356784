# Cross-building for 64-bit Windows on Debian 12 with Debian's mingw-w64
# (posix threads). tools/build_windows.sh builds Qt with a copy of this file
# kept inside the Windows Qt's own folder, so the Qt prefix is this file's
# folder and the path Qt records for it stays valid.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)

# Headers, libraries and CMake packages only from the mingw sysroot and the
# Windows Qt; programs (moc, rcc, ...) from the host.
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32 ${CMAKE_CURRENT_LIST_DIR})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# ctest runs the Windows test programs through wine.
set(CMAKE_CROSSCOMPILING_EMULATOR /usr/bin/wine)
