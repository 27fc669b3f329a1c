/*
 * Derives the menu's check marks from the current settings. A choice setting holds the number of
 * the chosen control and is compared with the one that counts as off; a numeric setting counts as
 * on above zero. Each update sets or clears every mark of its group and remembers nothing, so it
 * can be repeated after any change.
 */
#include "shell/menu_checks.h"

#include <cstdint>
#include <initializer_list>

#include "base/resource_ids.h"
#include "settings/option_set.h"
#include "shell/shell_build.h"
#include "toolkit/core/menu.h"

namespace shell {
namespace {

// Zero and negative values both count as off: {0, -1, 0} gives false, {0, -1, 2} gives true.
bool AnyAboveZero(std::initializer_list<std::int16_t> fields) {
  for (const std::int16_t field : fields) {
    if (field > 0) return true;
  }
  return false;
}

void SetCheck(HMENU menu, UINT command, bool checked) {
  // MF_BYCOMMAND finds the item by number inside the pop-ups, so the bar's handle is enough. The
  // mark's flag comes from the current build, which must be set by then.
  CheckMenuItem(menu, command, MF_BYCOMMAND | (checked ? CurrentShellBuild().checkFlag : MF_UNCHECKED));
}

}  // namespace

void UpdateParsingChecks(HWND window) {
  const HMENU menu = GetMenu(window);
  const settings::OptionSet& o = settings::optionSet;
  SetCheck(menu, IDM_PARSING_CPP, o.cppParsing != IDC_CPP_DISABLE);
  // One mark stands for three settings and goes out only when none of them is above zero.
  SetCheck(menu, IDM_PARSING_NONANSI, AnyAboveZero({o.allowNestedComments, o.allowDollarInNames, o.ignoreLeadingUnderscore}));
  SetCheck(menu, IDM_PARSING_UNIX, o.unixParsing != IDC_UNIX_DISABLE);
  SetCheck(menu, IDM_PARSING_VERBOSE, AnyAboveZero({o.trackMacroFunctions, o.trackLibraryRefs, o.trackExternPrototypes,
                                     o.trackIndirectRefs}));
  // Macros kept is the unmarked state, so any other choice shows the mark.
  SetCheck(menu, IDM_PARSING_DEFINE, o.macroExpansion != IDC_DEFINE_MACROS_KEPT);
}

void UpdateMessageChecks(HWND window) {
  const HMENU menu = GetMenu(window);
  const settings::OptionSet& o = settings::optionSet;
  SetCheck(menu, IDM_MESSAGES_DISPLAY, o.logMode != IDC_DISPLAY_NO_LOG);
  // A count, not a choice: 0 clears the mark, 1 or more sets it.
  SetCheck(menu, IDM_MESSAGES_BEEPS, o.beepCount > 0);
  SetCheck(menu, IDM_MESSAGES_COLOR, o.colorMode != IDC_COLOR_MONOCHROME);
  // The unmarked state is the files choice, so a mark means that another notice level is set.
  SetCheck(menu, IDM_MESSAGES_NOTICES, o.noticeLevel != IDC_NOTICES_FILES);
}

void UpdateReportChecks(HWND window) {
  const HMENU menu = GetMenu(window);
  const settings::OptionSet& o = settings::optionSet;
  // Any one of the eight function and tree reports is enough for the mark.
  SetCheck(menu, IDM_REPORTS_FUNCTIONS, AnyAboveZero({o.functionSystemList, o.functionSummary, o.functionXref, o.functionSystemXref,
                                     o.functionFilesIndex, o.functionFilesTag, o.summaryTree, o.detailedTree}));
  SetCheck(menu, IDM_REPORTS_COMMENTS, o.commentBlockMode != IDC_COMMENTS_NONE);
  SetCheck(menu, IDM_REPORTS_LIST, o.listingMode != IDC_LIST_NONE);
  SetCheck(menu, IDM_REPORTS_METRICS, o.metricsMode != IDC_METRICS_NONE);
  SetCheck(menu, IDM_REPORTS_REFERENCES, AnyAboveZero({o.identSystemList, o.identFunctionSummary, o.identFunctionXref,
                                     o.identSystemXref}));
  SetCheck(menu, IDM_REPORTS_CLASS_TREE, o.classTreeMode != IDC_CPPTREE_DISABLE);
}

void UpdateAllChecks(HWND window) {
  UpdateParsingChecks(window);
  UpdateMessageChecks(window);
  UpdateReportChecks(window);
}

}  // namespace shell
