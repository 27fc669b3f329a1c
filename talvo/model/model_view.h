// How the reports read the program model: by id, a function (with its declarations), its calls
// out and in, a class; the files whole; and the identifiers with their texts and references in
// the orders the reports write them. A Program in memory serves it (ProgramView), and so
// does the database of the disk-based variant (store/table_reader.h), so that the reports need
// not have the whole model in memory. Everything it gives is held for as long as the
// handle that gives it lives; it is safe to read from several threads at once.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "talvo/model/program.h"

namespace talvo {

// One element of the model, and what keeps it where it is (nothing, for a Program in memory).
template <class T>
class Held {
 public:
  Held() = default;
  Held(std::shared_ptr<const void> hold, const T* item) : hold_(std::move(hold)), item_(item) {}
  const T& operator*() const { return *item_; }
  const T* operator->() const { return item_; }

 private:
  std::shared_ptr<const void> hold_;
  const T* item_ = nullptr;
};

// A run of elements of the model, held as Held holds one.
template <class T>
class HeldSpan {
 public:
  HeldSpan() = default;
  HeldSpan(std::shared_ptr<const void> hold, std::span<const T> items) : hold_(std::move(hold)), items_(items) {}
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }
  std::size_t size() const { return items_.size(); }
  bool empty() const { return items_.empty(); }
  const T& operator[](std::size_t i) const { return items_[i]; }
  std::span<const T> items() const { return items_; }

 private:
  std::shared_ptr<const void> hold_;
  std::span<const T> items_;
};

// An identifier with its texts (a member's `owner` is the tag of its struct).
struct IdentifierRow {
  std::shared_ptr<const void> hold;
  const Identifier* item = nullptr;
  std::string_view name, type, owner;
  const Identifier* operator->() const { return item; }
};

class ModelView {
 public:
  virtual ~ModelView() = default;

  // The files, sorted (FileId indexes them), each with the counts of its structure: whether it
  // is a source and its lines. The other parts of a structure are read through ModelParts.
  virtual std::size_t FileCount() const = 0;
  virtual const std::string& FileName(FileId file) const = 0;
  virtual const SourceStructure& FileFacts(FileId file) const = 0;

  // The functions, sorted by name then definition place. A function's details hold what the
  // reports read of every function (metrics, first line); the rest is read through ModelParts.
  virtual std::size_t FunctionCount() const = 0;
  virtual Held<Function> FunctionAt(FunctionId id) const = 0;
  // Its calls out, by callee, then place; its calls in, by caller, then place.
  virtual HeldSpan<Call> CallsOut(FunctionId id) const = 0;
  virtual HeldSpan<Call> CallsIn(FunctionId id) const = 0;
  virtual std::size_t CallCount() const = 0;

  // The identifiers (sorted by name, then definition place) are read in the orders the
  // reports write them, each with its texts and its references in place order. Each identifier of the kinds in `kinds` (bit 1 << kind), in the order of their names as
  // shown (a member as "tag.member" when `tagged`), byte for byte, the same names in id order;
  // with its references when `withReferences` (else none). What it is given lasts for the call.
  using ShownVisit = std::function<void(const IdentifierRow&, std::span<const Reference>)>;
  virtual void EachByShownName(unsigned kinds, bool tagged, bool withReferences, const ShownVisit& visit) const = 0;

  // The references of the identifiers of the kinds in `kinds`, function by function (in the
  // order of their numbers, those outside every function last), each function's by identifier
  // in the order above, then in their order; each with its identifier's name as shown.
  struct ShownReference {
    std::string_view name;
    IdentifierId identifier = 0;
    IdentifierKind kind = IdentifierKind::Global;
    Place place;
    Access access = Access::Read;
  };
  using FunctionVisit = std::function<void(FunctionId, std::span<const ShownReference>)>;
  virtual void EachFunctionsReferences(unsigned kinds, bool tagged, const FunctionVisit& visit) const = 0;

  // The classes, sorted by name then definition place; a base's id indexes them.
  virtual std::size_t ClassCount() const = 0;
  virtual Held<ClassInfo> ClassAt(std::int32_t id) const = 0;

  // The handles of the parts a keeper holds (model_parts.h); 0: none.
  virtual std::int64_t KeptDetails(FunctionId id) const = 0;
  virtual std::int64_t KeptStructure(FileId file) const = 0;
};

// Function id's calls out: a run of the calls, which are sorted by caller.
HeldSpan<Call> RunOfCalls(const std::vector<Call>& calls, const CallLists& out, FunctionId id);
// Function id's calls in, gathered from the calls.
HeldSpan<Call> GatheredCalls(const std::vector<Call>& calls, const CallLists& in, FunctionId id);

// The view of a Program in memory.
class ProgramView : public ModelView {
 public:
  explicit ProgramView(const Program& program) : program_(program) {}
  std::size_t FileCount() const override { return program_.files.size(); }
  const std::string& FileName(FileId file) const override { return program_.FileName(file); }
  const SourceStructure& FileFacts(FileId file) const override;
  std::size_t FunctionCount() const override { return program_.functions.size(); }
  Held<Function> FunctionAt(FunctionId id) const override {
    return {nullptr, &program_.functions[static_cast<std::size_t>(id)]};
  }
  HeldSpan<Call> CallsOut(FunctionId id) const override { return RunOfCalls(program_.calls, program_.callsOut, id); }
  HeldSpan<Call> CallsIn(FunctionId id) const override { return GatheredCalls(program_.calls, program_.callsIn, id); }
  std::size_t CallCount() const override { return program_.calls.size(); }
  void EachByShownName(unsigned kinds, bool tagged, bool withReferences, const ShownVisit& visit) const override;
  void EachFunctionsReferences(unsigned kinds, bool tagged, const FunctionVisit& visit) const override;
  std::size_t ClassCount() const override { return program_.classes.size(); }
  Held<ClassInfo> ClassAt(std::int32_t id) const override {
    return {nullptr, &program_.classes[static_cast<std::size_t>(id)]};
  }
  std::int64_t KeptDetails(FunctionId id) const override;
  std::int64_t KeptStructure(FileId file) const override;

 private:
  IdentifierRow IdentifierAt(IdentifierId id) const;
  HeldSpan<Reference> ReferencesOf(IdentifierId id) const;
  std::vector<IdentifierId> ByShownName(unsigned kinds, bool tagged) const;

  const Program& program_;
};

// The shown names of identifiers compared byte for byte without being put together: a name
// in up to three pieces ("tag", ".", "member").
struct ShownName {
  std::string_view parts[3];
  ShownName(std::string_view owner, std::string_view name, bool tagged) {
    if (tagged) {
      parts[0] = owner;
      parts[1] = ".";
    }
    parts[2] = name;
  }
  bool operator<(const ShownName& other) const;
};

}  // namespace talvo
