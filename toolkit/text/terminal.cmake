# The terminal side of the text kit: input decoding, colours, the ncurses screen driver and
# swap-and-run. Linked with the wide-character ncurses.
find_package(PkgConfig QUIET)
if(PkgConfig_FOUND)
  pkg_check_modules(VANTO_NCURSESW QUIET IMPORTED_TARGET ncursesw)
endif()

add_library(toolkit_terminal STATIC
  ${CMAKE_CURRENT_LIST_DIR}/terminal_cells.cpp
  ${CMAKE_CURRENT_LIST_DIR}/terminal_input.cpp
  ${CMAKE_CURRENT_LIST_DIR}/terminal_colour.cpp
  ${CMAKE_CURRENT_LIST_DIR}/terminal_encoder.cpp
  ${CMAKE_CURRENT_LIST_DIR}/terminal_scroll.cpp
  ${CMAKE_CURRENT_LIST_DIR}/terminal_write.cpp
  ${CMAKE_CURRENT_LIST_DIR}/terminal_signals.cpp
  ${CMAKE_CURRENT_LIST_DIR}/terminal_screen.cpp
  ${CMAKE_CURRENT_LIST_DIR}/swap_and_run.cpp
)
vanto_expose(toolkit_terminal toolkit/text HEADERS
  swap_and_run.h terminal_cells.h terminal_colour.h terminal_encoder.h terminal_input.h
  terminal_screen.h terminal_scroll.h terminal_signals.h terminal_write.h)
target_link_libraries(toolkit_terminal PUBLIC base)
if(VANTO_NCURSESW_FOUND)
  target_link_libraries(toolkit_terminal PRIVATE PkgConfig::VANTO_NCURSESW)
else()
  set(CURSES_NEED_WIDE TRUE)
  find_package(Curses REQUIRED)
  target_include_directories(toolkit_terminal PRIVATE ${CURSES_INCLUDE_DIRS})
  target_link_libraries(toolkit_terminal PRIVATE ${CURSES_LIBRARIES})
endif()

# The kit's driver on a terminal, where the kit's text surface is part of the build.
if(TARGET toolkit_text)
  add_library(toolkit_terminal_driver STATIC ${CMAKE_CURRENT_LIST_DIR}/terminal_driver.cpp)
  vanto_expose(toolkit_terminal_driver toolkit/text HEADERS terminal_driver.h)
  target_link_libraries(toolkit_terminal_driver PUBLIC toolkit_terminal toolkit_text)
endif()
