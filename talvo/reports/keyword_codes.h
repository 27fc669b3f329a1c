// -~h: keywords in bold on a printer, by the control codes the switch names: EPSON (ESC E,
// ESC F), LaserJet (ESC ( s 3 B, ESC ( s 0 B) or the user's decimal byte lists. Normal text
// writes no codes.
#pragma once

#include <string>

#include "settings/option_set.h"

namespace talvo {

class KeywordCodes {
 public:
  KeywordCodes(const settings::OptionSet& options, bool cpp);
  bool Active() const { return !on_.empty(); }
  // One source line with its keywords between the codes. Comments, strings and character
  // constants are left alone; `inComment` carries an open /* comment from line to line.
  std::string Mark(const std::string& line, bool& inComment) const;

 private:
  std::string on_, off_;
  bool cpp_ = false;
};

// "027,071" as the bytes 27 and 71; items that are not numbers from 0 to 255 are left out.
std::string CodeBytes(const char* list);

}  // namespace talvo
