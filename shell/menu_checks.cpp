#include "shell/menu_checks.h"

#include <cstdint>
#include <initializer_list>

#include "settings/option_set.h"
#include "shell/shell_build.h"
#include "toolkit/core/menu.h"

namespace {

bool AnyAboveZero(std::initializer_list<std::int16_t> fields) {
  for (const std::int16_t field : fields) {
    if (field > 0) return true;
  }
  return false;
}

void SetCheck(HMENU menu, UINT command, bool checked) {
  CheckMenuItem(menu, command, MF_BYCOMMAND | (checked ? CurrentShellBuild().checkFlag : MF_UNCHECKED));
}

}  // namespace

void UpdateParsingChecks(HWND window) {
  const HMENU menu = GetMenu(window);
  const OptionSet& o = optionSet;
  SetCheck(menu, 2050, o.cppParsing != 103);
  SetCheck(menu, 2100, AnyAboveZero({o.allowNestedComments, o.allowDollarInNames, o.ignoreLeadingUnderscore}));
  SetCheck(menu, 2150, o.unixParsing != 106);
  SetCheck(menu, 2200, AnyAboveZero({o.trackMacroFunctions, o.trackLibraryRefs, o.trackExternPrototypes,
                                     o.trackIndirectRefs}));
  SetCheck(menu, 2250, o.macroExpansion != 106);
}

void UpdateMessageChecks(HWND window) {
  const HMENU menu = GetMenu(window);
  const OptionSet& o = optionSet;
  SetCheck(menu, 3050, o.logMode != 101);
  SetCheck(menu, 3100, o.beepCount > 0);
  SetCheck(menu, 3150, o.colorMode != 102);
  SetCheck(menu, 3200, o.noticeLevel != 106);
}

void UpdateReportChecks(HWND window) {
  const HMENU menu = GetMenu(window);
  const OptionSet& o = optionSet;
  SetCheck(menu, 6050, AnyAboveZero({o.functionSystemList, o.functionSummary, o.functionXref, o.functionSystemXref,
                                     o.functionFilesIndex, o.functionFilesTag, o.summaryTree, o.detailedTree}));
  SetCheck(menu, 6100, o.commentBlockMode != 101);
  SetCheck(menu, 6150, o.listingMode != 101);
  SetCheck(menu, 6200, o.metricsMode != 101);
  SetCheck(menu, 6250, AnyAboveZero({o.identSystemList, o.identFunctionSummary, o.identFunctionXref,
                                     o.identSystemXref}));
  SetCheck(menu, 6300, o.classTreeMode != 202);
}

void UpdateAllChecks(HWND window) {
  UpdateParsingChecks(window);
  UpdateMessageChecks(window);
  UpdateReportChecks(window);
}
