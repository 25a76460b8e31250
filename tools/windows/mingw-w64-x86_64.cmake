# CMake toolchain for the 64-bit Windows forms: Debian's mingw-w64 cross compiler with POSIX
# threads (std::thread and std::mutex work), finding libraries only in the target's own trees.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)

# The target's system tree, plus the static image codecs built from Debian's sources
# (tools/windows/build-image-codecs.sh), given as REZIZ_WINDOWS_CODECS.
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32 ${REZIZ_WINDOWS_CODECS})
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES REZIZ_WINDOWS_CODECS)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE BOTH)

# Debian's JUCE (CMake code, module sources and the build machine's juceaide) lives under the
# build machine's multiarch folder, which a cross build does not search by itself.
list(APPEND CMAKE_PREFIX_PATH /usr/lib/x86_64-linux-gnu/cmake)
