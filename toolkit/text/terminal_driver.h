// The kit's driver on a terminal: shows the text surface through the screen driver and turns
// what the terminal sends into the kit's input.
#pragma once

#include "toolkit/core/driver.h"
#include "toolkit/text/terminal_screen.h"

namespace text {

class TextSurface;

class TerminalDriver : public Driver {
 public:
  // Attaches itself as the kit's driver for a started screen and a text surface, whose look
  // (box-drawing or plain frames, colour or monochrome) it sets from what the terminal can show.
  TerminalDriver(TerminalScreen& screen, TextSurface& surface);
  ~TerminalDriver() override;
  TerminalDriver(const TerminalDriver&) = delete;
  TerminalDriver& operator=(const TerminalDriver&) = delete;

  bool WaitForInput() override;
  void Present() override;
  void Beep() override;

  // Feeds one decoded event to the kit (what WaitForInput does with each).
  static void Feed(const TermEvent& event);

 private:
  TerminalScreen& screen_;
  TextSurface& surface_;
  TermGrid grid_;
};

}  // namespace text
