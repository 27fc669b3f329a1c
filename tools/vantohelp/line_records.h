#pragma once
// The byte-coded line records of a topic.
#include <cstdint>
#include <vector>

#include "tools/vantohelp/help_source.h"

namespace vantohelp {

// The topic's line records; text bytes are marked in isText (keywords may replace only those).
void EncodeLineRecords(const HelpTopic& topic, std::vector<std::uint8_t>& bytes, std::vector<bool>& isText);

}  // namespace vantohelp
