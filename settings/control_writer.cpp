#include "settings/control_writer.h"

#include "settings/messages.h"
#include "settings/option_set.h"
#include "settings/output_file.h"
#include "settings/switch_values.h"

namespace {

void WriteNumeric(std::FILE* out, const SwitchSpec& spec, HWND owner) {
  if (spec.beforeWrite != nullptr) spec.beforeWrite(optionSet);
  const std::int16_t value = SwitchValueOf(spec, optionSet, owner);
  std::fprintf(out, "%s%i", spec.written, static_cast<int>(value));
  if (spec.codes != nullptr && value == spec.codes->onValue) {
    std::fprintf(out, ",%s", (optionSet.*spec.codes->onCodes).c_str());
    std::fprintf(out, "%s%i,%s", spec.written, static_cast<int>(spec.codes->offValue),
                 (optionSet.*spec.codes->offCodes).c_str());
  }
  std::fputs(" \r\n", out);
}

void WriteTexts(std::FILE* out, const SwitchSpec& spec) {
  const TextTarget& target = *spec.target;
  if (target.keyword != nullptr && optionSet.*target.keywordFlag != 0) {
    std::fprintf(out, spec.textFormat, spec.written, target.keyword);
  }
  for (int i = 0; i < target.count; ++i) {
    const TextSlot slot = target.slot(optionSet, i);
    if (slot.text[0] != '\0') std::fprintf(out, spec.textFormat, spec.written, slot.text);
  }
}

}  // namespace

void WriteControlLines(std::FILE* out, WritePlace place, HWND owner) {
  for (const SwitchSpec& spec : SwitchTable()) {
    if (spec.place != place) continue;
    if (spec.kind == SwitchKind::Numeric) WriteNumeric(out, spec, owner);
    if (spec.kind == SwitchKind::Text) WriteTexts(out, spec);
  }
}

void WriteControlText(std::FILE* out, HWND owner) {
  WriteControlLines(out, WritePlace::Switches, owner);
  WriteControlLines(out, WritePlace::References, owner);
  WriteControlLines(out, WritePlace::Sources, owner);
}

void SaveControlFile(HWND owner) {
  const bool run = optionSet.saveName == kRunSwitchFile;
  OutputFile file;
  if (!file.Open(optionSet.saveName.c_str(),
                 run ? OutputFile::Mode::InPlace : OutputFile::Mode::Replace)) {
    ReportFileProblem(owner, kFileOpenFailed);
    return;
  }
  WriteControlLines(file.Stream(), WritePlace::Switches, owner);
  OutputFile sources;
  OutputFile* last = &file;
  if (run) {
    if (!file.Commit()) ReportFileProblem(owner, kFileCloseFailed);
    if (!sources.Open(kRunSourceFile, OutputFile::Mode::InPlace)) {
      ReportFileProblem(owner, kFileOpenFailed);
      return;
    }
    last = &sources;
  } else {
    WriteControlLines(file.Stream(), WritePlace::References, owner);
  }
  WriteControlLines(last->Stream(), WritePlace::Sources, owner);
  if (!last->Commit()) {
    ReportFileProblem(owner, kFileCloseFailed);
    return;
  }
  optionSet.openName = optionSet.saveName;
}
