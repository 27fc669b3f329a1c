// The headless driver: scripted keys, characters, clicks and double-clicks for tests, and the
// screen as text and attributes. A modal loop that waits on an empty script fails the test and
// unwinds (the kit posts a quit) instead of hanging.
#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "toolkit/core/build.h"
#include "toolkit/core/driver.h"
#include "toolkit/text/text_surface.h"

class HeadlessDriver : public Driver {
 public:
  // Attaches itself and a text surface of the given size, in the text kit's build.
  explicit HeadlessDriver(int width = 80, int height = 25);
  // Paints on another surface (the pixel kit's) in another build instead; the text readers
  // below then read an empty text screen, and the test reads the other surface itself.
  HeadlessDriver(::Surface* other, const BuildDescription& build);
  ~HeadlessDriver() override;
  HeadlessDriver(const HeadlessDriver&) = delete;
  HeadlessDriver& operator=(const HeadlessDriver&) = delete;

  // The script, in order. A key stays down until the next input is taken.
  HeadlessDriver& Key(WPARAM key);
  // A key pressed while a modifier (Shift, Ctrl) is held; both are released at the next input.
  HeadlessDriver& Chord(WPARAM modifier, WPARAM key);
  HeadlessDriver& Type(const char* text);  // each character as the key that gives it
  HeadlessDriver& Char(int character);     // a character message without a key
  HeadlessDriver& Alt(char letter);
  HeadlessDriver& Click(int x, int y);
  HeadlessDriver& DoubleClick(int x, int y);
  // Presses the left button at one cell, moves to another and releases it there.
  HeadlessDriver& Drag(int fromX, int fromY, int toX, int toY);
  HeadlessDriver& Resize(int width, int height);
  // Runs code when the script reaches this point (inside whatever modal loop is waiting).
  HeadlessDriver& Then(std::function<void()> action);
  std::size_t Pending() const { return script_.size(); }

  // Dispatches everything queued and scripted, outside any modal loop, and returns when both are empty.
  void RunUntilIdle();

  // The screen after a fresh frame: all rows, one row, one row's attributes (two hex digits a cell).
  std::vector<std::string> Screen();
  std::string Row(int y);
  std::string Attributes(int y);
  // Where a text first appears on the screen (x < 0 when it does not).
  POINT Find(const std::string& text);
  text::TextSurface& Surface() { return surface_; }

  int Beeps() const;
  // How many times a loop waited on an empty script.
  int Starved() const { return starved_; }
  // Whether an empty script fails the running test (on by default).
  void SetFailOnStarve(bool fail) { failOnStarve_ = fail; }

  bool WaitForInput() override;
  void Present() override;
  // How many cells changed in each frame presented, as a terminal driver would send them.
  const std::vector<int>& DamagePerFrame() const { return damage_; }
  void Beep() override {}

 private:
  struct Step {
    std::function<void()> run;
    bool input;  // keys still down are released before an input, not before a Then
  };
  HeadlessDriver& Input(std::function<void()> run) {
    script_.push_back({std::move(run), true});
    return *this;
  }
  std::deque<Step> script_;
  text::TextSurface surface_;
  ::Surface* other_ = nullptr;
  std::vector<int> damage_;
  int starved_ = 0;
  bool failOnStarve_ = true;
};
