#pragma once
// A large help source of generated topics, for measuring the help files.
#include <cstdint>

#include "tools/vantohelp/help_source.h"

namespace helpbench {

// Topics of English-like text (a skewed word distribution), headings, attributes and links.
vantohelp::HelpSource GenerateHelp(int topics, std::uint32_t seed);

}  // namespace helpbench
