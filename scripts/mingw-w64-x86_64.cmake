# Cross-building for 64-bit Windows on Debian with MinGW-w64, POSIX-threads flavour (std::thread
# works; the program then needs libwinpthread-1.dll beside it). Used for SDL and for the game.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(VALDRIM_MINGW_TRIPLE x86_64-w64-mingw32)

set(CMAKE_C_COMPILER ${VALDRIM_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${VALDRIM_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${VALDRIM_MINGW_TRIPLE}-windres)

# Libraries, headers and CMake packages come from the MinGW tree and from VALDRIM_WIN_PREFIX
# (SDL's folder, made by scripts/build-sdl-windows.sh); programs from the build machine.
set(VALDRIM_WIN_PREFIX "" CACHE PATH "Where SDL2, SDL2_image and SDL2_mixer for Windows are")
set(CMAKE_FIND_ROOT_PATH /usr/${VALDRIM_MINGW_TRIPLE} ${VALDRIM_WIN_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
