// Feeds the kit from a real terminal: the terminal's events become kit input, the kit's cell
// surface is shown on the terminal.
#pragma once

#include "toolkit/core/driver.h"
#include "toolkit/text/terminal_cells.h"

class TerminalScreen;
class TextSurface;
struct TermEvent;

class TerminalKitDriver : public Driver {
 public:
  TerminalKitDriver(TerminalScreen& screen, TextSurface& surface);
  ~TerminalKitDriver() override;
  TerminalKitDriver(const TerminalKitDriver&) = delete;
  TerminalKitDriver& operator=(const TerminalKitDriver&) = delete;

  // A terminal reports no key releases: a key counts as down until the next input is awaited.
  bool WaitForInput() override;
  void Present() override;
  void Beep() override;

 private:
  void Feed(const TermEvent& event);

  TerminalScreen& screen_;
  TextSurface& surface_;
  TermGrid grid_;
};
