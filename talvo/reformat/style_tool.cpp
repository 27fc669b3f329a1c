// talvo_style [SWITCH]...: the formatting library's style that TALVO -L3 uses for these Layout
// switches, as a .clang-format file on standard output, so that the clang-format command can
// be run with the same style. Where a switch leaves a layout "as the source has it", the style
// of a source with braces on the control line and four spaces a level is shown.
#include <cstdio>
#include <string>

#include "talvo/cli/run_settings.h"
#include "talvo/reformat/layout_style.h"

using namespace talvo;

int main(int argc, char** argv) {
  const RunSettings settings = ReadCommandLine("talvo_style", argc, argv);
  const LayoutStyle style = LayoutStyleFor(settings.options, SourceHabits{});
  // Without its language the style serves every file, also headers the command takes for
  // Objective-C; TALVO formats every source as C++.
  std::string text = clang::format::configurationAsText(style.format);
  const std::size_t language = text.find("Language:");
  if (language != std::string::npos) text.erase(language, text.find('\n', language) + 1 - language);
  std::fputs(text.c_str(), stdout);
  std::fputs("\n", stdout);
  return settings.problems > 0 ? 1 : 0;
}
