// A translation unit's part of the model as bytes, so that the database can hold it whole and
// give it back exactly as the parse gave it.
#pragma once

#include <string>

#include "talvo/model/unit_model.h"

namespace talvo {

std::string EncodeUnit(const UnitModel& unit);
// False when the bytes are not a whole encoded unit.
bool DecodeUnit(const std::string& bytes, UnitModel& unit);

// The parts of a source's structure and of a definition's details that the disk-based
// variant keeps out of memory (model_parts.h), as bytes; Decode fills in only those parts.
std::string EncodePart(const SourceStructure& structure);
std::string EncodePart(const FunctionDetails& details);
bool DecodePart(const std::string& bytes, SourceStructure& structure);
bool DecodePart(const std::string& bytes, FunctionDetails& details);

// The record of the last run (last_run.h) but for its summary: its sources with their notices
// and warnings, the warnings told after them, its outputs and the files its units read.
struct LastRun;
std::string EncodeRecord(const LastRun& last);
bool DecodeRecord(const std::string& bytes, LastRun& last);

}  // namespace talvo
