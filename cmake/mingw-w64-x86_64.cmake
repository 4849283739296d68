# Cross-builds resume-omm.exe for 64-bit Windows on Linux with MinGW-w64 (the posix threads
# variant), linked statically so that the .exe needs only the DLLs every Windows has.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)

set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The C++ runtime, libgcc and winpthread go into the .exe, not beside it.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

# Tests (and their discovery) run the .exe under Wine.
find_program(RESUME_OMM_WINE NAMES wine64 wine)
if(RESUME_OMM_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR "${RESUME_OMM_WINE}")
endif()
