#include "presses.h"

namespace gv {

void Presses::Remember(WaitingPress press) {
  switch (press) {
    case WaitingPress::SleepToggle: v_.SleepTogglePending = !v_.SleepTogglePending; break;
    case WaitingPress::ZoomSave: v_.ZoomSavePending = true; break;
    case WaitingPress::Quit: v_.QuitPending = true; break;
    case WaitingPress::None: break;
  }
}

WaitingPress Presses::TakeWaiting(bool running) {
  if (v_.QuitPending || !running) {
    const bool quit = v_.QuitPending;
    v_.QuitPending = v_.ZoomSavePending = v_.SleepTogglePending = false;
    return quit ? WaitingPress::Quit : WaitingPress::None;
  }
  // The zoom save first: after a sleep its key would no longer be the controller's. A toggle
  // that waits as well is carried out when the zoom save ends.
  if (v_.ZoomSavePending) {
    v_.ZoomSavePending = false;
    return WaitingPress::ZoomSave;
  }
  if (v_.SleepTogglePending) {
    v_.SleepTogglePending = false;
    return WaitingPress::SleepToggle;
  }
  return WaitingPress::None;
}

}  // namespace gv
