#include "shell/win_run_window.h"

#include <cstdint>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <algorithm>
#include <map>
#include <string>

#include "settings/box_problem_sink.h"
#include "settings/messages.h"
#include "shell/win_launch.h"
#include "toolkit/core/driver.h"
#include "toolkit/core/kit.h"
#include "toolkit/core/surface.h"

namespace shell {
namespace {

constexpr const char* kClassName = "VANTOrun";
constexpr int kListId = 1;
constexpr int kTabSize = 8;

// A run in progress: its window (0 once the user closed it), the pipe and the process.
struct Run {
  HWND window = 0;
  int fd = -1;
  int pid = 0;
  std::string partial;  // the last line read so far, without its end
  std::string program;
};

std::map<HWND, Run*> runs;  // the runs whose windows are open

// A line as a terminal would leave it: a tab goes to the next stop, a carriage return starts the
// line again (a progress display rewrites itself that way), a bell beeps, and other control
// characters show nothing. A line of bells alone is no line.
void AddLine(Run& run, std::string line) {
  if (run.window == 0) return;
  if (!line.empty() && line.back() == '\r') line.pop_back();
  std::string shown;
  bool bell = false, text = line.empty();
  for (char c : line) {
    const unsigned char u = static_cast<unsigned char>(c);
    if (c == '\a') bell = true;
    else if (c == '\r') shown.clear();
    else if (c == '\t') shown.append(kTabSize - shown.size() % kTabSize, ' ');
    else if (u >= 0x20 && u != 0x7F) shown += c;
    if (c != '\a') text = true;
  }
  if (bell) MessageBeep(0);
  if (!text) return;
  HWND list = GetDlgItem(run.window, kListId);
  const LRESULT at = SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(shown.c_str()));
  if (at >= 0) SendMessage(list, LB_SETTOPINDEX, static_cast<WPARAM>(at), 0);
}

void AddOutput(Run& run, const char* bytes, std::size_t n) {
  run.partial.append(bytes, n);
  std::size_t end;
  while ((end = run.partial.find('\n')) != std::string::npos) {
    AddLine(run, run.partial.substr(0, end));
    run.partial.erase(0, end + 1);
  }
}

std::string HowItEnded(const std::string& program, int status) {
  if (WIFSIGNALED(status)) {
    const char* name = sigabbrev_np(WTERMSIG(status));
    return program + " was ended by signal " + std::to_string(WTERMSIG(status)) +
           (name != nullptr ? std::string(" (SIG") + name + ")" : std::string()) + ".";
  }
  return program + " ended with exit status " + std::to_string(WEXITSTATUS(status)) + ".";
}

// Reaps the process once it has ended (`wait`: waits for that); false then, the run is over.
bool Reap(Run& run, bool wait = false) {
  int status = 0;
  pid_t got;
  do got = waitpid(run.pid, &status, wait ? 0 : WNOHANG);
  while (got < 0 && errno == EINTR);
  if (got == 0) return true;
  AddLine(run, "");
  AddLine(run, got == run.pid ? HowItEnded(run.program, status) : run.program + " ended.");
  if (run.window != 0) runs.erase(run.window);
  delete &run;
  return false;
}

bool Reaping(void* context) { return Reap(*static_cast<Run*>(context)); }

// Reads what the pipe holds; at its end the run waits for the process.
bool Reading(void* context) {
  Run& run = *static_cast<Run*>(context);
  char buffer[4096];
  for (;;) {
    const ssize_t n = read(run.fd, buffer, sizeof buffer);
    if (n > 0) {
      AddOutput(run, buffer, static_cast<std::size_t>(n));
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return true;
    break;
  }
  close(run.fd);
  run.fd = -1;
  if (!run.partial.empty()) AddLine(run, run.partial);
  run.partial.clear();
  // A process may close its output before it ends: it is then looked for until it has.
  Driver* driver = CurrentDriver();
  if (Reap(run) && (driver == nullptr || !driver->Watch(-1, Reaping, &run))) Reap(run, true);
  return false;
}

LRESULT RunWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_SIZE:
      MoveWindow(GetDlgItem(window, kListId), 0, 0, LOWORD(lParam), HIWORD(lParam), TRUE);
      return 0;
    case WM_SETFOCUS:
      SetFocus(GetDlgItem(window, kListId));
      return 0;
    case WM_DESTROY:
      // The run goes on without its window until the process has ended.
      if (auto it = runs.find(window); it != runs.end()) {
        it->second->window = 0;
        runs.erase(it);
      }
      return 0;
    default:
      return DefWindowProc(window, message, wParam, lParam);
  }
}

void RegisterRunClass() {
  WNDCLASS known{};
  if (GetClassInfo(0, kClassName, &known)) return;
  WNDCLASS wc{};
  wc.lpfnWndProc = RunWindowProc;
  wc.lpszClassName = kClassName;
  RegisterClass(&wc);
}

int openRuns = 0;  // each new window opens a little further down and right

HWND OpenRunWindow(HWND owner, const settings::RunCommand& command) {
  RegisterRunClass();
  RECT over{0, 0, 640, 480};
  GetWindowRect(owner, &over);
  const int step = 24 * (openRuns++ % 8);
  const int width = std::max(320, std::min(640, static_cast<int>(over.right - over.left) - 40));
  const int height = std::max(200, std::min(400, static_cast<int>(over.bottom - over.top) - 60));
  const std::string title = std::string("Run: ") + command.text;
  // Kept on the screen, wherever the owner is.
  int x = over.left + 20 + step, y = over.top + 40 + step;
  if (const Surface* s = CurrentSurface()) {
    x = std::max(0, std::min(x, s->Width() - width));
    y = std::max(0, std::min(y, s->Height() - height));
  }
  HWND window = CreateWindow(kClassName, title.c_str(), WS_OVERLAPPEDWINDOW, x, y, width, height, owner, 0, 0, nullptr);
  if (window == 0) return 0;
  RECT client{};
  GetClientRect(window, &client);
  HWND list = CreateWindow("ListBox", "", WS_CHILD | WS_VISIBLE | WS_VSCROLL, 0, 0, client.right, client.bottom, window,
                           static_cast<HMENU>(kListId), 0, nullptr);
  SendMessage(list, WM_SETFONT, GetStockObject(SYSTEM_FIXED_FONT), 0);  // a tool's columns line up
  ShowWindow(window, SW_SHOWNORMAL);
  return window;
}

}  // namespace

int LaunchIntoWindow(HWND owner, const settings::RunCommand& command, int) {
  int fd = -1, pid = 0;
  const int result = StartWithOutput(command, &fd, &pid);
  if (result != 0) {
    settings::ReportError(owner, "Error running TALVO, ", static_cast<std::int16_t>(result));
    return result;
  }
  Run* run = new Run;
  run->fd = fd;
  run->pid = pid;
  run->program = command.argv[0] != nullptr ? command.argv[0] : "TALVO";
  run->window = OpenRunWindow(owner, command);
  if (run->window != 0) runs[run->window] = run;
  Driver* driver = CurrentDriver();
  if (driver != nullptr && driver->Watch(fd, Reading, run)) {
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
    return 0;
  }
  // Without a driver that watches descriptors the output is read to its end now.
  Reading(run);
  return 0;
}

}  // namespace shell
