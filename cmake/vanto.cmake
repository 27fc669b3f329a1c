# Helpers shared by every area of the build.

# The project's compile settings: the language standard, warnings as errors and, when chosen,
# the sanitizers and the fuzzer's coverage. vanto_use_options() gives it to every target.
add_library(vanto_options INTERFACE)
target_compile_features(vanto_options INTERFACE cxx_std_20)
target_compile_options(vanto_options INTERFACE -Wall -Wextra -Werror
  # g++ 12 reports -Wrestrict falsely for "literal" + std::string (a known fault of that release).
  $<$<CXX_COMPILER_ID:GNU>:-Wno-restrict>)
if(VANTO_SANITIZE)
  target_compile_options(vanto_options INTERFACE
    -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  target_link_options(vanto_options INTERFACE -fsanitize=address,undefined)
endif()
if(VANTO_BUILD_FUZZ)
  # libFuzzer needs every part of the code it runs to carry its coverage instrumentation. A fuzz
  # build is therefore a tree of its own (the fuzz preset, which builds only the fuzz targets and
  # the libraries they link), so the tests of the other trees run on code without it.
  target_compile_options(vanto_options INTERFACE -fsanitize=fuzzer-no-link)
endif()

# Links vanto_options into every library and program defined in dir and the folders below it,
# so an area's CMakeLists.txt needs no line of its own for it.
function(vanto_use_options dir)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target ${targets})
    get_target_property(type ${target} TYPE)
    if(type MATCHES "^(EXECUTABLE|STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY)$")
      target_link_libraries(${target} PRIVATE vanto_options)
    endif()
  endforeach()
  get_property(children DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(child ${children})
    vanto_use_options(${child})
  endforeach()
endfunction()

# vanto_expose(TARGET FOLDER [HEADERS name.h ...])
# Gives a library, and whatever links it, the headers it exposes and no others, through an
# include directory of the library's own in the build tree, never through the top of the source
# tree. With HEADERS the library exposes just those headers of the folder (paths below it), each
# staged as a link of its own, so that libraries that share a folder see each other's headers
# only where they link each other; without, it exposes the whole folder (one link), for a folder that holds no
# other library with headers. An include of a header whose library is not linked (an upward one,
# in another folder or the same) therefore fails to compile. The layers are in README.md.
function(vanto_expose target folder)
  cmake_parse_arguments(E "" "" "HEADERS" ${ARGN})
  if(E_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "vanto_expose(${target}): unexpected ${E_UNPARSED_ARGUMENTS}")
  endif()
  # Made afresh each time, so that a header moved to another library leaves no link behind.
  set(root ${CMAKE_BINARY_DIR}/headers/${target})
  file(REMOVE_RECURSE ${root})
  if(E_HEADERS)
    foreach(header ${E_HEADERS})
      if(NOT EXISTS ${PROJECT_SOURCE_DIR}/${folder}/${header})
        message(FATAL_ERROR "vanto_expose(${target}): no header ${folder}/${header}")
      endif()
      # A header has one library: exposed by a second, a lower one could reach an upper one's.
      get_property(owner GLOBAL PROPERTY vanto_exposed_${folder}/${header})
      if(owner AND NOT owner STREQUAL target)
        message(FATAL_ERROR "vanto_expose(${target}): ${folder}/${header} is exposed by ${owner}")
      endif()
      set_property(GLOBAL PROPERTY vanto_exposed_${folder}/${header} ${target})
      get_filename_component(linkDir ${root}/${folder}/${header} DIRECTORY)
      file(MAKE_DIRECTORY ${linkDir})
      file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${folder}/${header} ${root}/${folder}/${header} SYMBOLIC)
    endforeach()
  else()
    get_filename_component(parent ${root}/${folder} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${folder} ${root}/${folder} SYMBOLIC)
  endif()
  target_include_directories(${target} PUBLIC ${root})
endfunction()

# vanto_program(TARGET...)
# Installs programs to the bin directory: every program of build/bin is one of the package
# (the *_demo programs of the tests excepted), so each add_executable of a program is followed
# by vanto_program(name); the install test checks that none is missing.
function(vanto_program)
  install(TARGETS ${ARGN} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endfunction()

# Adds every immediate subfolder of the current folder that has a CMakeLists.txt.
function(vanto_add_subfolders)
  file(GLOB children LIST_DIRECTORIES true RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT children)
  foreach(child ${children})
    if(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${child} AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${child}/CMakeLists.txt)
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()

# vanto_gzip(INPUT OUTPUT)
# Compresses a file at build time as Debian keeps manual pages and changelogs (no name, no time).
function(vanto_gzip input output)
  find_program(GZIP gzip REQUIRED)
  get_filename_component(name ${output} NAME)
  add_custom_command(OUTPUT ${output}
    COMMAND ${GZIP} -9nc ${input} > ${output}
    DEPENDS ${input}
    COMMENT "Compressing ${name}")
endfunction()

# vanto_test(NAME LABEL area SOURCES a.cpp ... LIBS lib ...)
# A GoogleTest program registered with CTest, every test labelled with its area. A value-
# parameterised suite gives INSTANTIATE_TEST_SUITE_P a name generator.
function(vanto_test name)
  cmake_parse_arguments(T "" "LABEL" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main)
  # Tests see the whole tree: their fixtures live in tests/ and they look into every layer.
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_compile_definitions(${name} PRIVATE
    VANTO_SOURCE_DIR="${PROJECT_SOURCE_DIR}" VANTO_BINARY_DIR="${CMAKE_BINARY_DIR}")
  # Every parameterised suite names its cases, so CTest takes the name GoogleTest gives
  # (".../openbox") and leaves out the printed parameter, which may hold addresses.
  gtest_discover_tests(${name} NO_PRETTY_VALUES PROPERTIES LABELS ${T_LABEL} DISCOVERY_TIMEOUT 60)
endfunction()

# vanto_fuzz(NAME SOURCES a.cpp ... LIBS lib ... [CORPUS dir] [RUNS n])
# A libFuzzer target (clang only) with two CTest tests. fuzz.NAME (label "fuzz", run by ./test)
# is reproducible: RUNS inputs (default VANTO_FUZZ_RUNS) from a fixed seed, starting from the committed corpus
# alone, the inputs it finds kept in a folder that is emptied before each run, and without address
# space randomisation (compared pointers steer the mutations, so they must be the same each run). fuzz_long.NAME
# (label "fuzz_long") runs for VANTO_FUZZ_SECONDS from a random seed and keeps what it finds in
# a corpus of the build tree, which grows from run to run.
function(vanto_fuzz name)
  if(NOT VANTO_BUILD_FUZZ)
    return()
  endif()
  cmake_parse_arguments(F "" "CORPUS;RUNS" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${F_SOURCES})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz)
  target_compile_options(${name} PRIVATE -fsanitize=fuzzer)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  target_link_libraries(${name} PRIVATE ${F_LIBS})
  add_dependencies(vanto_fuzzers ${name})
  set(corpus ${CMAKE_BINARY_DIR}/fuzz/${name}.corpus)
  set(found ${CMAKE_BINARY_DIR}/fuzz/${name}.seeded)
  if(NOT F_RUNS)
    set(F_RUNS ${VANTO_FUZZ_RUNS})
  endif()
  set(seeds "")
  if(F_CORPUS)
    set(seeds ${F_CORPUS})
  endif()
  set(run ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0
          ${CMAKE_COMMAND} -E chdir ${CMAKE_BINARY_DIR}/fuzz
          $<TARGET_FILE:${name}> -timeout=10 -rss_limit_mb=2048)
  add_test(NAME fuzz.${name}
    COMMAND sh -c "rm -rf \"$1\" && mkdir \"$1\" && shift && exec setarch \"$(uname -m)\" -R \"$@\"" sh ${found}
            ${run} -seed=${VANTO_FUZZ_SEED} -runs=${F_RUNS} -reload=0 ${found} ${seeds})
  set_tests_properties(fuzz.${name} PROPERTIES LABELS fuzz TIMEOUT 600)
  math(EXPR limit "${VANTO_FUZZ_SECONDS} + 300")
  add_test(NAME fuzz_long.${name} COMMAND ${run} -max_total_time=${VANTO_FUZZ_SECONDS} ${corpus} ${seeds})
  set_tests_properties(fuzz_long.${name} PROPERTIES LABELS fuzz_long TIMEOUT ${limit})
  file(MAKE_DIRECTORY ${corpus})
endfunction()

# vanto_resources(TARGET target RC path/to/file.rc [NAME symbol])
# Compiles a resource script with vantorc at build time and adds the generated source, which
# defines `extern const ResourceSet symbol` (default: the script's base name + "Resources").
function(vanto_resources)
  cmake_parse_arguments(R "" "TARGET;RC;NAME" "" ${ARGN})
  if(NOT R_TARGET OR NOT R_RC)
    message(FATAL_ERROR "vanto_resources needs TARGET and RC")
  endif()
  get_filename_component(rc ${R_RC} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
  get_filename_component(base ${rc} NAME_WE)
  if(NOT R_NAME)
    set(R_NAME ${base}Resources)
  endif()
  set(out ${CMAKE_CURRENT_BINARY_DIR}/${R_TARGET}_${R_NAME}.cpp)
  add_custom_command(OUTPUT ${out}
    COMMAND vantorc ${rc} -o ${out} --name ${R_NAME}
    DEPENDS ${rc} vantorc
    COMMENT "Compiling resources ${base}.rc"
    VERBATIM)
  target_sources(${R_TARGET} PRIVATE ${out})
  set_source_files_properties(${out} TARGET_DIRECTORY ${R_TARGET}
    PROPERTIES INCLUDE_DIRECTORIES ${PROJECT_SOURCE_DIR})
endfunction()
