// A translation unit's part of the model as bytes, so that the database can hold it whole and
// give it back exactly as the parse gave it.
#pragma once

#include <string>

#include "talvo/model/unit_model.h"

std::string EncodeUnit(const UnitModel& unit);
// False when the bytes are not a whole encoded unit.
bool DecodeUnit(const std::string& bytes, UnitModel& unit);
