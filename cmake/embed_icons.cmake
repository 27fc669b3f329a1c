# Turns PNG files into a C++ source that holds their bytes:
#   cmake -DOUTPUT=icons.cpp -DINPUTS="a.png;b.png" -P embed_icons.cmake
# defines `const ProgramIconFile kProgramIconFiles[]` and `kProgramIconFileCount` (shell/win_icon.h), in
# the namespace shell.
set(body "// Made at build time from the program's icon files.\n#include \"shell/win_icon.h\"\n\nnamespace shell {\nnamespace {\n")
set(table "")
set(index 0)
foreach(input IN LISTS INPUTS)
  file(READ "${input}" hex HEX)
  string(LENGTH "${hex}" digits)
  math(EXPR size "${digits} / 2")
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
  string(APPEND body "const unsigned char kFile${index}[] = {${bytes}};\n")
  string(APPEND table "    {kFile${index}, ${size}},\n")
  math(EXPR index "${index} + 1")
endforeach()
string(APPEND body "}  // namespace\n\nconst ProgramIconFile kProgramIconFiles[] = {\n${table}};\nconst int kProgramIconFileCount = ${index};\n\n}  // namespace shell\n")
file(WRITE "${OUTPUT}.new" "${body}")
file(COPY_FILE "${OUTPUT}.new" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.new")
