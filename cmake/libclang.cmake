# Finds libclang's C API: the header clang-c/Index.h and the library. Debian installs them under
# /usr/lib/llvm-<version>; LIBCLANG_ROOT or llvm-config on PATH name another place.
set(_libclang_hints ${LIBCLANG_ROOT})
find_program(VANTO_LLVM_CONFIG NAMES llvm-config llvm-config-14 llvm-config-15 llvm-config-16
  PATHS /usr/lib/llvm-14/bin /usr/lib/llvm-15/bin /usr/lib/llvm-16/bin)
if(VANTO_LLVM_CONFIG)
  execute_process(COMMAND ${VANTO_LLVM_CONFIG} --prefix OUTPUT_VARIABLE _llvm_prefix
    OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  list(APPEND _libclang_hints ${_llvm_prefix})
endif()
foreach(version 14 15 16 17 18 19)
  list(APPEND _libclang_hints /usr/lib/llvm-${version})
endforeach()
find_path(LIBCLANG_INCLUDE_DIR clang-c/Index.h HINTS ${_libclang_hints} PATH_SUFFIXES include)
find_library(LIBCLANG_LIBRARY NAMES clang libclang clang-14 HINTS ${_libclang_hints} PATH_SUFFIXES lib)
if(NOT LIBCLANG_INCLUDE_DIR OR NOT LIBCLANG_LIBRARY)
  message(FATAL_ERROR "libclang (clang-c/Index.h and libclang.so) was not found; "
    "install Debian's libclang-14-dev (scripts/deps.sh does) or set LIBCLANG_ROOT")
endif()
add_library(vanto_libclang INTERFACE)
# A system include folder: clang's own headers are not held to our warnings.
target_include_directories(vanto_libclang SYSTEM INTERFACE ${LIBCLANG_INCLUDE_DIR})
target_link_libraries(vanto_libclang INTERFACE ${LIBCLANG_LIBRARY})
message(STATUS "libclang: ${LIBCLANG_LIBRARY}")
