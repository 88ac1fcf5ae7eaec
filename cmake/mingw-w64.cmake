# Cross-building for 64-bit Windows with Debian's MinGW-w64 (the -posix compilers: the win32
# thread model has no std::mutex). The programs run here through Wine.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(mingw_prefix x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${mingw_prefix}-gcc-posix)
set(CMAKE_CXX_COMPILER ${mingw_prefix}-g++-posix)
set(CMAKE_RC_COMPILER ${mingw_prefix}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${mingw_prefix})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# One self-contained exe each: no libstdc++ or winpthread DLL to ship (or for Wine to miss).
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

find_program(wine_program wine REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${wine_program})
