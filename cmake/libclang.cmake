# Finds libclang's C API: the header clang-c/Index.h and the library. Debian installs them under
# /usr/lib/llvm-<version>; LIBCLANG_ROOT or llvm-config on PATH name another place.
# The analyser does not link the library: it loads it when it first parses a source, from
# VANTO_LIBCLANG_FILE, the file found here under its soname (the name the runtime package keeps
# whatever the -dev package's links say). vanto_libclang gives the header alone; LIBCLANG_LIBRARY
# is the library, for what links it (the reformatter's plugin).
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
# vanto_soname(FILE VARIABLE): the file under its soname in its own folder, FILE itself
# (symbolic links followed) when it has none.
function(vanto_soname file variable)
  get_filename_component(real ${file} REALPATH)
  set(${variable} ${real} PARENT_SCOPE)
  find_program(VANTO_OBJDUMP NAMES objdump llvm-objdump llvm-objdump-14)
  if(VANTO_OBJDUMP)
    execute_process(COMMAND ${VANTO_OBJDUMP} -p ${real} OUTPUT_VARIABLE headers ERROR_QUIET)
    string(REGEX MATCH "SONAME +([^\n ]+)" soname "${headers}")
    get_filename_component(folder ${real} DIRECTORY)
    if(CMAKE_MATCH_1 AND EXISTS ${folder}/${CMAKE_MATCH_1})
      set(${variable} ${folder}/${CMAKE_MATCH_1} PARENT_SCOPE)
    endif()
  endif()
endfunction()
vanto_soname(${LIBCLANG_LIBRARY} VANTO_LIBCLANG_FILE)
add_library(vanto_libclang INTERFACE)
# A system include folder: clang's own headers are not held to our warnings.
target_include_directories(vanto_libclang SYSTEM INTERFACE ${LIBCLANG_INCLUDE_DIR})
message(STATUS "libclang: ${VANTO_LIBCLANG_FILE} (loaded when first needed)")
