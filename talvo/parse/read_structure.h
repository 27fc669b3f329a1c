// The second reading of a parsed translation unit: what the listings, metrics, identifier
// references and the class tree need (see talvo/model/structure.h). It runs after the calls
// are read and adds to the unit's model.
#pragma once

#include <clang-c/Index.h>

#include "talvo/model/unit_model.h"
#include "talvo/parse/parse_rules.h"

namespace talvo {

void ReadStructure(CXTranslationUnit unit, const ParseRules& rules, UnitModel& model);

}  // namespace talvo
