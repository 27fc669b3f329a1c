# Finds clang's C++ Format library (libclang-cpp and the LLVM library it stands on) of the same
# LLVM as libclang: Debian's libclang-cpp14-dev installs it under /usr/lib/llvm-14.
get_filename_component(_clang_format_root ${LIBCLANG_INCLUDE_DIR} DIRECTORY)
find_path(CLANG_FORMAT_INCLUDE_DIR clang/Format/Format.h HINTS ${_clang_format_root}/include NO_DEFAULT_PATH)
find_library(CLANG_CPP_LIBRARY NAMES clang-cpp HINTS ${_clang_format_root}/lib NO_DEFAULT_PATH)
find_library(LLVM_SHARED_LIBRARY NAMES LLVM LLVM-14 HINTS ${_clang_format_root}/lib NO_DEFAULT_PATH)
if(NOT CLANG_FORMAT_INCLUDE_DIR OR NOT CLANG_CPP_LIBRARY OR NOT LLVM_SHARED_LIBRARY)
  message(FATAL_ERROR "clang's Format library (clang/Format/Format.h, libclang-cpp.so, libLLVM.so) "
    "was not found beside libclang in ${_clang_format_root}; install Debian's libclang-cpp14-dev "
    "(scripts/deps.sh does)")
endif()
add_library(vanto_clang_format INTERFACE)
target_include_directories(vanto_clang_format SYSTEM INTERFACE ${CLANG_FORMAT_INCLUDE_DIR})
target_link_libraries(vanto_clang_format INTERFACE ${CLANG_CPP_LIBRARY} ${LLVM_SHARED_LIBRARY})
message(STATUS "clang Format library: ${CLANG_CPP_LIBRARY}")
# The LLVM library under its soname, the name libclang and libclang-cpp need it by (for the
# tests, which break it to see what needs it).
vanto_soname(${LLVM_SHARED_LIBRARY} _llvm_file)
set(VANTO_LLVM_FILE ${_llvm_file} CACHE INTERNAL "The LLVM library under its soname")
