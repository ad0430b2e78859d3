// The keypad as system-wide hotkeys: the hotkey table, the registration of its slots, each
// slot's window procedure, and the sleep toggle on Shift+Tab.
#include <string>

#include "controller.h"

namespace gv {
namespace {

struct SlotKey {
  Key key;                  // with Shift for slot 1, else without modifier
  bool needs_adjust_mode;   // acts only while AdjustMode is 2
  bool stops_tracker;       // Timer_aircraft stops while the action runs
  int wait_ms;              // the handler waits this long before it returns
};
// Slots 2 to 8 are the keypad's digits, registered only while NumpadKeys is 1.
constexpr SlotKey kSlotKeys[kHotkeySlots + 1] = {
    {},
    {Key::Tab, false, false, 0},              // 1: Form1, Shift+Tab, the sleep toggle
    {Key::NumPad2, true, true, 0},            // 2: tilt down
    {Key::NumPad3, false, true, 0},           // 3: step back
    {Key::NumPad4, true, true, 0},            // 4: pan left
    {Key::NumPad5, true, false, 200},         // 5: aim at the aircraft
    {Key::NumPad6, true, true, 0},            // 6: pan right
    {Key::NumPad8, true, true, 0},            // 7: tilt up
    {Key::NumPad9, false, true, 0},           // 8: step forward
    {Key::NumPadPlus, false, false, 60},      // 9: faster
    {Key::NumPadMinus, false, false, 60},     // 10: slower
    {Key::NumPadMultiply, false, false, 0},   // 11: the zoom save
    {},                                       // 12: no hotkey
    {Key::NumPadDivide, false, false, 60},    // 13: the direction switch
};

constexpr char kSoundEnd[] = "\\end.wav";
constexpr char kSoundDirection[] = "\\direction.wav";

}  // namespace

bool Controller::TakeSlotHotkey(int slot, Modifiers modifiers, Key key,
                                WindowProcedure procedure) {
  HotkeySlot& s = s_.HotkeyTable[slot];
  // A slot whose registration failed gave its atom back; it takes a fresh one.
  if (s.id == 0) s.id = p_.messages.AddGlobalAtom(kHotkeyAtomText);
  if (s.id == 0) return false;
  if (!p_.messages.RegisterHotkey(s.window, s.id, modifiers, key)) {
    p_.messages.DeleteGlobalAtom(s.id);
    s.id = 0;
    return false;
  }
  s.previous = p_.messages.ReplaceProcedure(s.window, std::move(procedure));
  return true;
}

void Controller::RegisterSlotRange(int first, int last) {
  for (int slot = first; slot <= last; ++slot) {
    if (slot == kUnusedSlot) continue;
    s_.HotkeyTable[slot].window = p_.form.TextBox(slot - 1);
    WindowProcedure procedure;
    if (slot == kZoomSlot) {
      procedure = [this](const WindowMessage& message) { return SaveZoom(message); };
    } else {
      procedure = [this, slot](const WindowMessage& message) { return KeypadProcedure(slot, message); };
    }
    TakeSlotHotkey(slot, Modifiers::None, kSlotKeys[slot].key, std::move(procedure));
  }
}

void Controller::RegisterKeypadHotkeys() {
  if (s_.settings.NumpadKeys == 1) RegisterSlotRange(2, 8);
  RegisterSlotRange(9, 11);
  HotkeySlot& unused = s_.HotkeyTable[kUnusedSlot];
  if (unused.id != 0) p_.messages.DeleteGlobalAtom(unused.id);
  unused.id = 0;
  RegisterSlotRange(13, 13);
}

void Controller::UnregisterSlotRange(int first, int last) {
  for (int slot = first; slot <= last; ++slot) {
    const HotkeySlot& s = s_.HotkeyTable[slot];
    if (s.id != 0 && !p_.messages.UnregisterHotkey(s.window, s.id)) {
      ShowFailure("UnRegisterHotKey()");
    }
  }
  for (int slot = first; slot <= last; ++slot) {
    const HotkeySlot& s = s_.HotkeyTable[slot];
    if (s.previous != 0) p_.messages.RestoreProcedure(s.window, s.previous);
  }
}

void Controller::UnregisterKeypadHotkeys() {
  if (s_.settings.NumpadKeys == 1) UnregisterSlotRange(2, 8);
  UnregisterSlotRange(9, 13);
}

void Controller::ShowFailure(const char* call) {
  p_.dialogs.ShowMessage(kProgramTitle,
                         std::string(call) + " fehlgeschlagen\rFehlercode: " +
                             std::to_string(p_.messages.LastErrorCode()),
                         MessageIcon::Warning);
}

void Controller::PlaySound(const char* name) { p_.program.PlaySound(p_.program.Folder() + name); }

std::intptr_t Controller::KeypadProcedure(int slot, const WindowMessage& message) {
  const SlotKey& key = kSlotKeys[slot];
  const HotkeySlot& s = s_.HotkeyTable[slot];
  if (!message.is_hotkey || message.first != s.id ||
      (key.needs_adjust_mode && !camera_.Movable()) || !s_.HandlersReady) {
    return p_.messages.CallProcedure(s.previous, message);
  }
  // Only a tracker that ran is started again: not inside a tracker tick, nor once the
  // simulator has gone.
  const bool restart_tracker = key.stops_tracker && p_.loop.TimerRunning(kTimerAircraft);
  if (key.stops_tracker) p_.loop.StopTimer(kTimerAircraft);
  // Repeats that piled up while the last action ran are dropped.
  p_.messages.RemoveQueuedHotkeys(s.window);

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
  const HotkeySlot& s = s_.HotkeyTable[kSleepSlot];
  if (!message.is_hotkey || message.first != s.id || !s_.HandlersReady) {
    return p_.messages.CallProcedure(s.previous, message);
  }
  p_.messages.RemoveQueuedHotkeys(s.window);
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
