// The keypad's keys and Shift+Tab: each slot's window procedure (the hotkey table registers
// them), and the sleep toggle.
#include <string>

#include "controller.h"

namespace gv {
namespace {

// What a keypad slot's key does besides its action.
struct SlotAction {
  bool needs_adjust_mode;  // acts only while the camera may be moved
  bool stops_tracker;      // Timer_aircraft stops while the action runs
  int wait_ms;             // the handler waits this long before it returns
};
constexpr SlotAction kSlotActions[kHotkeySlots + 1] = {
    {},                  // no slot 0
    {false, false, 0},   // 1: the sleep toggle (a procedure of its own)
    {true, true, 0},     // 2: NumPad 2, tilt down
    {false, true, 0},    // 3: NumPad 3, step back
    {true, true, 0},     // 4: NumPad 4, pan left
    {true, false, 200},  // 5: NumPad 5, aim at the aircraft
    {true, true, 0},     // 6: NumPad 6, pan right
    {true, true, 0},     // 7: NumPad 8, tilt up
    {false, true, 0},    // 8: NumPad 9, step forward
    {false, false, 60},  // 9: NumPad +, faster
    {false, false, 60},  // 10: NumPad -, slower
    {false, false, 0},   // 11: NumPad *, the zoom save (a procedure of its own)
    {},                  // 12: no hotkey
    {false, false, 60},  // 13: NumPad /, the direction switch
};

constexpr char kSoundEnd[] = "\\end.wav";
constexpr char kSoundDirection[] = "\\direction.wav";

}  // namespace

void Controller::RegisterKeypadHotkeys() {
  hotkeys_.RegisterKeypad(s_.settings.NumpadKeys == 1, [this](int slot) -> WindowProcedure {
    if (slot == kZoomSlot) {
      return [this](const WindowMessage& message) { return SaveZoom(message); };
    }
    return [this, slot](const WindowMessage& message) { return KeypadProcedure(slot, message); };
  });
}

void Controller::UnregisterKeypadHotkeys() {
  hotkeys_.UnregisterKeypad(s_.settings.NumpadKeys == 1);
}

void Controller::ShowFailure(const char* call) {
  p_.dialogs.ShowMessage(kProgramTitle,
                         std::string(call) + " fehlgeschlagen\rFehlercode: " +
                             std::to_string(p_.messages.LastErrorCode()),
                         MessageIcon::Warning);
}

void Controller::PlaySound(const char* name) { p_.program.PlaySound(p_.program.Folder() + name); }

std::intptr_t Controller::KeypadProcedure(int slot, const WindowMessage& message) {
  const SlotAction& key = kSlotActions[slot];
  if (!hotkeys_.IsHotkeyOf(slot, message) || (key.needs_adjust_mode && !camera_.Movable()) ||
      !s_.HandlersReady) {
    return hotkeys_.HandOn(slot, message);
  }
  // Only a tracker that ran is started again: not inside a tracker tick, nor once the
  // simulator has gone.
  const bool restart_tracker = key.stops_tracker && p_.loop.TimerRunning(kTimerAircraft);
  if (key.stops_tracker) p_.loop.StopTimer(kTimerAircraft);
  // Repeats that piled up while the last action ran are dropped.
  hotkeys_.DropQueued(slot);

  const float pan = s_.settings.PanStep;
  switch (slot) {
    case 2:
      camera_.TiltDown(pan);
      break;
    case 7:
      camera_.TiltUp(pan);
      break;
    case 4:
    case 6:
      camera_.Pan(slot == 4 ? -pan : pan);
      break;
    case 5:
      camera_.AimAtAircraft();
      break;
    case 3:
    case 8:
      StepMove(slot == 8 ? 1 : -1, MoveTrigger::Key, p_.mouse.GetCursorPos(),
               gestures_.LeftButtonDown());
      break;
    case 9:
    case 10:
      // The sound tells that the rate is at its limit.
      if (!(slot == 9 ? camera_.Faster() : camera_.Slower())) PlaySound(kSoundEnd);
      break;
    case 13:
      s_.settings.MoveXZ = s_.settings.MoveXZ == 0 ? 1 : 0;
      PlaySound(kSoundDirection);
      break;
    default:
      break;
  }

  if (restart_tracker) StartTracker();
  // A short blocking pause: repeats of the key queue up meanwhile and are dropped by the next
  // press, which limits how fast the key acts.
  if (key.wait_ms > 0) p_.loop.Sleep(key.wait_ms);
  return 0;
}

std::intptr_t Controller::ToggleSleepMode(const WindowMessage& message) {
  if (!hotkeys_.IsHotkeyOf(kSleepSlot, message) || !s_.HandlersReady) {
    return hotkeys_.HandOn(kSleepSlot, message);
  }
  hotkeys_.DropQueued(kSleepSlot);
  if (s_.ControllerBusy) return 0;
  s_.ControllerBusy = true;
  camera_.ClearSideStep();
  const bool going_to_sleep = s_.Awake;
  if (going_to_sleep) {
    // The pose is stored now: asleep, nothing else would keep it if the simulator closed.
    tracker_.SaveCurrentPose();
    s_.Awake = false;
    camera_.ForbidMoves();
    p_.loop.StopTimer(kTimerAircraft);
    UnregisterKeypadHotkeys();
  } else {
    // The next tick loads the active view's camera, and with it the AdjustMode that sleep set
    // to 0.
    tracker_.ReloadOnNextTick();
    s_.Awake = true;
    StartTracker();
    RegisterKeypadHotkeys();
  }
  PlaySound(going_to_sleep ? kSoundOff : kSoundOn);
  s_.ControllerBusy = false;
  gestures_.SetActive(!going_to_sleep);
  return 0;
}

}  // namespace gv
