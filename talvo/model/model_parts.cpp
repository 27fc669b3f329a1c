/*
 * Hands out a Program's own structures and details as shared pointers that share no ownership, and
 * empties the bulky members of a part once it is held elsewhere.
 */
#include "talvo/model/model_parts.h"

namespace talvo {
namespace {

// A pointer into the program that owns nothing.
template <class T>
std::shared_ptr<const T> Borrowed(const T& part) {
  // The aliasing constructor with an empty owner: releasing the pointer deletes nothing, so it is
  // good only while the Program lives and the element stays where it is.
  return std::shared_ptr<const T>(std::shared_ptr<const T>(), &part);
}

}  // namespace

std::shared_ptr<const SourceStructure> ProgramParts::Structure(FileId file) const {
  return Borrowed(program_.structure[static_cast<std::size_t>(file)]);
}

std::shared_ptr<const FunctionDetails> ProgramParts::Details(FunctionId id) const {
  return Borrowed(program_.functions[static_cast<std::size_t>(id)].details);
}

void StripKept(FunctionDetails& details) {
  details.signature = std::string();
  details.parameters = std::vector<std::string>();
  details.comment = std::string();
}

void StripKept(SourceStructure& structure) {
  structure.constructs = std::vector<Construct>();
  structure.skipped = std::vector<LineRange>();
  structure.expansions = std::vector<MacroUse>();
}

}  // namespace talvo
