/*
 * Writes optionSet back as control file lines by walking the switch table once for each place, so
 * the order of the output follows the table. An ordinary save puts everything in one file that
 * replaces its target; a run splits switches and sources over two files written in place. Switches
 * are written before sources in both cases.
 */
#include "settings/control_writer.h"

#include <cstdint>

#include "settings/box_problem_sink.h"
#include "settings/messages.h"
#include "settings/option_set.h"
#include "settings/output_file.h"
#include "settings/switch_values.h"

namespace settings {
namespace {

void WriteNumeric(std::FILE* out, const SwitchRule& rule, HWND owner) {
  // The rule may adjust the record first, so this has to precede reading the value.
  if (rule.beforeWrite != nullptr) rule.beforeWrite(optionSet);
  BoxProblemSink boxes(owner);
  const std::int16_t value = SwitchValueOf(rule, optionSet, boxes);
  std::fprintf(out, "%s%i", rule.written, static_cast<int>(value));
  // The on value also writes the code texts and the off setting on the same line: "/x", values 1
  // and 0, codes "A" and "B" give "/x1,A/x0,B".
  if (rule.codes != nullptr && value == rule.codes->onValue) {
    std::fprintf(out, ",%s", (optionSet.*rule.codes->onCodes).c_str());
    std::fprintf(out, "%s%i,%s", rule.written, static_cast<int>(rule.codes->offValue),
                 (optionSet.*rule.codes->offCodes).c_str());
  }
  std::fputs(" \r\n", out);
}

void WriteTexts(std::FILE* out, const SwitchRule& rule) {
  const TextTarget& target = *rule.target;
  // A keyword is kept as a flag, not in a slot, so it is written separately from the texts.
  if (target.keyword != nullptr && optionSet.*target.keywordFlag != 0) {
    std::fprintf(out, rule.textFormat, rule.written, target.keyword);
  }
  for (int i = 0; i < target.count; ++i) {
    const TextSlot slot = target.slot(optionSet, i);
    if (slot.text[0] != '\0') std::fprintf(out, rule.textFormat, rule.written, slot.text);
  }
}

}  // namespace

void WriteControlLines(std::FILE* out, WritePlace place, HWND owner) {
  for (const SwitchRule& rule : SwitchTable()) {
    if (rule.place != place) continue;
    if (rule.kind == SwitchKind::Numeric) WriteNumeric(out, rule, owner);
    if (rule.kind == SwitchKind::Text) WriteTexts(out, rule);
  }
}

void WriteControlText(std::FILE* out, HWND owner) {
  WriteControlLines(out, WritePlace::Switches, owner);
  WriteControlLines(out, WritePlace::References, owner);
  WriteControlLines(out, WritePlace::Sources, owner);
}

bool SaveControlFile(HWND owner) {
  const bool run = optionSet.saveName == kRunSwitchFile;
  OutputFile file;
  if (!file.Open(optionSet.saveName.c_str(),
                 run ? OutputFile::Mode::InPlace : OutputFile::Mode::Replace)) {
    ReportFileProblem(owner, kFileOpenFailed);
    return false;
  }
  WriteControlLines(file.Stream(), WritePlace::Switches, owner);
  OutputFile sources;
  OutputFile* last = &file;
  if (run) {
    // The switch file is finished before the source file is opened; from then on `last` is the
    // file still to be committed.
    if (!file.Commit()) ReportFileProblem(owner, kFileCloseFailed);
    if (!sources.Open(kRunSourceFile, OutputFile::Mode::InPlace)) {
      ReportFileProblem(owner, kFileOpenFailed);
      return false;
    }
    last = &sources;
  } else {
    WriteControlLines(file.Stream(), WritePlace::References, owner);
  }
  WriteControlLines(last->Stream(), WritePlace::Sources, owner);
  if (!last->Commit()) {
    ReportFileProblem(owner, kFileCloseFailed);
    return false;
  }
  // Reached only after the last commit succeeds, so a failed one leaves openName unchanged.
  optionSet.openName = optionSet.saveName;
  return true;
}

}  // namespace settings
