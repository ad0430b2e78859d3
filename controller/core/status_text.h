#pragma once
// What the controller's window says above its "Quit" button: what the controller does (waits for
// the simulator, works on an aircraft and camera of an installation, sleeps), the keys it holds
// and those it could not take, and the last problem its log recorded. Made afresh from the
// facts each time they may have changed; the window is told only when the text differs.
#include <string>
#include <vector>

namespace gv {

struct StatusFacts {
  enum class Doing { Waiting, Awake, Asleep, Ending };
  Doing doing = Doing::Waiting;
  std::string installation;  // "FSX", "FSX Steam Edition"
  std::string aircraft;      // empty while none is loaded
  bool catalogued = true;    // the aircraft's files are known
  std::string camera;        // the camera the keys move; empty while none
  bool movable = true;       // the camera may be moved
  std::string wake_key;      // the sleep toggle's key, "Shift+Tab"

  bool keypad = true;        // the keypad's keys are the controller's (some or all)
  bool digits = true;        // its digit keys too (NUMPAD=1)
  bool own_keys = false;     // some keys are the pilot's own
  std::vector<std::string> not_taken;  // "Ctrl+Alt+J (TURN_LEFT)"
  bool num_lock_off = false;           // and the keypad's digits are the controller's
  std::string last_problem;            // a log line after its "failed: "
};

// Two lines, or three with a problem, joined by "\r\n".
std::string StatusText(const StatusFacts& facts);

}  // namespace gv
