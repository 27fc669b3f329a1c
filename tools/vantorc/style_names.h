// The style names a resource script may use, with the kit's values.
#pragma once

#include <cstdint>
#include <string>

namespace vantorc {

// Looks a style name up (WS_, DS_, BS_, SS_, ES_, LBS_, SBS_, and the button numbers IDOK and
// IDCANCEL); false when it is not one.
bool LookUpStyleName(const std::string& name, std::uint32_t& value);

}  // namespace vantorc
