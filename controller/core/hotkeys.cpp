// The keys: which the controller holds (the hotkey table's rows, the sleep state and the window
// in front), the pilot's own keys, NumLock, the keypad's procedure, and the sleep toggle.
#include <algorithm>
#include <string>
#include <string_view>

#include "controller.h"
#include "simenv/text_form.h"

namespace gv {
namespace {

constexpr char kSoundEnd[] = "\\end.wav";
constexpr char kSoundDirection[] = "\\direction.wav";

}  // namespace

bool Controller::WantedInFront(const HotkeyRow& row) const {
  switch (row.held) {
    case HeldWhen::Always: return true;
    case HeldWhen::Awake: return presses_.Awake();
    case HeldWhen::AwakeWithDigits: return presses_.Awake() && s_.settings.NumpadKeys == 1;
  }
  return false;
}

bool Controller::WantsHeld(const HotkeyRow& row) const {
  return sim_.KeptInFront() && WantedInFront(row);
}

KeyChord Controller::ChordOf(const HotkeyRow& row) const {
  const HotkeySlot& slot = hotkeys_.SlotOf(row);
  return slot.held ? slot.chord : hotkeys_.KeysOf(row).chord;
}

void Controller::ReadKeys() {
  const std::string path = p_.program.Folder() + "\\" + kKeysFileName;
  FileText file;
  PilotKeys keys;
  // Without a keys file every action has its default key, as without one ever. Notepad saves it
  // in the code page, in UTF-16 ("Unicode") or in UTF-8 with its mark, which is no key's name.
  const FsError error = ReadFileText(files_, path, file);
  if (error == FsError::Ok) {
    std::string_view text = file.text();
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    keys = ReadPilotKeys(text, path);
  } else if (error != FsError::NotFound) {
    log_.Failure("reading", path, error);
  }
  for (const std::string& problem : keys.problems) log_.Line(problem);
  s_.OwnKeys = keys.AnyChosen();
  if (s_.OwnKeys) {
    std::string own;
    for (const HotkeyRow& row : kHotkeyRows) {
      const ActionKeys& action = keys.keys[static_cast<int>(row.action)];
      if (!action.chosen) continue;
      own += std::string(own.empty() ? "" : ", ") + ActionName(row.action) + " " +
             ChordName(action.chord);
    }
    log_.Line({"keys of the pilot's own from ", path, ": ", own});
  }
  hotkeys_.SetKeys(keys.keys);
}

void Controller::LogRefusedKey(const RefusedKey& refused) {
  // Each chord once: the keys are taken anew whenever the simulator comes to the front.
  const std::pair<KeyAction, KeyChord> which{refused.row.action, refused.chord};
  auto& logged = s_.RefusedKeysLogged;
  if (std::find(logged.begin(), logged.end(), which) != logged.end()) return;
  logged.push_back(which);
  const std::string action = ActionName(refused.row.action);
  const auto& fallback = hotkeys_.KeysOf(refused.row).fallback;
  const std::string then =
      refused.instead ? action + " takes " + ChordName(*refused.instead) + " instead"
      : fallback      ? "so is " + ChordName(*fallback) + ": " + action + " has no key"
                      : action + " has no key";
  log_.Line({"failed: the key ", ChordName(refused.chord), " of ", action,
             " is held by Windows or another program (system error ",
             std::to_string(refused.error), "): ", then});
}

bool Controller::KeypadDigitsWanted() const {
  for (const HotkeyRow& row : kHotkeyRows) {
    if (!WantedInFront(row)) continue;
    const Key key = ChordOf(row).key;
    // With NumLock off these give the arrow, page, Home, End, Insert and Delete keys.
    if ((key >= Key::NumPad0 && key <= Key::NumPad9) || key == Key::NumPadDecimal) return true;
  }
  return false;
}

void Controller::LookAtNumLock() {
  if (!KeypadDigitsWanted()) return;
  const std::int64_t now = p_.loop.NowMs();
  if (now < s_.NextNumLockLookMs) return;
  s_.NextNumLockLookMs = now + kNumLockLookMs;
  const bool off = !p_.keyboard.NumLockOn();
  if (off == s_.NumLockOff) return;
  s_.NumLockOff = off;
  // The keypad's digits then send other keys; the controller leaves those to the simulator.
  log_.Line(off ? "NumLock is off: the keypad's digit keys send the arrow and page keys, which "
                  "stay the simulator's, and move no camera until NumLock is on"
                : "NumLock is on: the keypad's digit keys move the camera again");
}

void Controller::HoldHotkeys() {
  hotkeys_.Hold([this](const HotkeyRow& row) { return WantsHeld(row); },
                [this](const HotkeyRow& row) -> WindowProcedure {
                  switch (row.action) {
                    case KeyAction::SleepToggle:
                      return [this](const WindowMessage& m) { return ToggleSleepMode(m); };
                    case KeyAction::ZoomSave:
                      return [this](const WindowMessage& m) { return SaveZoom(m); };
                    default:
                      return [this, &row](const WindowMessage& m) {
                        return KeypadProcedure(row, m);
                      };
                  }
                });
  ShowStatus();
}

void Controller::FollowForeground(std::optional<std::uint32_t> front_process) {
  if (sim_.FollowFront(front_process)) HoldHotkeys();
  LookAtNumLock();
  ShowStatus();
}

void Controller::ShowFailure(const char* call) {
  p_.dialogs.ShowMessage(kProgramTitle,
                         std::string(call) + " fehlgeschlagen\rFehlercode: " +
                             std::to_string(p_.messages.LastErrorCode()),
                         MessageIcon::Warning);
}

void Controller::PlaySound(const char* name) { p_.program.PlaySound(p_.program.Folder() + name); }

std::optional<std::intptr_t> Controller::Preamble(const HotkeyRow& key, const WindowMessage& message,
                                                  bool ours, bool waits_for_work) {
  switch (presses_.Judge(ours && hotkeys_.IsHotkeyOf(key, message), sim_.InFront(),
                         waits_for_work)) {
    case Press::HandOn:
      return hotkeys_.HandOn(key, message);
    case Press::LetGo:
      // A press made in another program, before the controller's tick saw it come to the
      // front, does nothing there; the keys are let go at once.
      hotkeys_.DropQueued(key);
      FollowForeground();
      return 0;
    case Press::Waits:
      hotkeys_.DropQueued(key);
      presses_.Remember(key.action == KeyAction::ZoomSave ? WaitingPress::ZoomSave
                                                          : WaitingPress::SleepToggle);
      return 0;
    case Press::Acts:
      // Repeats that piled up while the last action ran are dropped.
      hotkeys_.DropQueued(key);
      return std::nullopt;
  }
  return 0;
}

std::intptr_t Controller::KeypadProcedure(const HotkeyRow& key, const WindowMessage& message) {
  if (const auto answer =
          Preamble(key, message, !key.needs_adjust_mode || camera_.Movable(), false)) {
    return *answer;
  }
  if (key.stops_tracker) {
    WithTrackerStopped([&] { KeypadAction(key); });
  } else {
    KeypadAction(key);
  }
  // A short blocking pause: repeats of the key queue up meanwhile and are dropped by the next
  // press, which limits how fast the key acts.
  if (key.wait_ms > 0) p_.loop.Sleep(key.wait_ms);
  return 0;
}

void Controller::KeypadAction(const HotkeyRow& key) {
  const float pan = s_.settings.PanStep;
  switch (key.action) {
    case KeyAction::TiltDown:
      camera_.TiltDown(pan);
      break;
    case KeyAction::TiltUp:
      camera_.TiltUp(pan);
      break;
    case KeyAction::PanLeft:
      camera_.Pan(-pan);
      break;
    case KeyAction::PanRight:
      camera_.Pan(pan);
      break;
    case KeyAction::AimAtAircraft:
      camera_.AimAtAircraft();
      break;
    case KeyAction::StepBack:
    case KeyAction::StepForward:
      // The modifiers of the chord are part of its key: it moves as the keypad's key alone.
      StepMove(key.action == KeyAction::StepForward ? 1 : -1, MoveTrigger::Key,
               p_.mouse.GetCursorPos(), gestures_.LeftButtonDown(),
               hotkeys_.SlotOf(key).chord.modifiers);
      break;
    case KeyAction::Faster:
    case KeyAction::Slower:
      // The sound tells that the rate is at its limit.
      if (!(key.action == KeyAction::Faster ? camera_.Faster() : camera_.Slower())) {
        PlaySound(kSoundEnd);
      }
      break;
    case KeyAction::DirectionSwitch:
      s_.settings.MoveXZ = s_.settings.MoveXZ == 0 ? 1 : 0;
      PlaySound(kSoundDirection);
      break;
    case KeyAction::SleepToggle:
    case KeyAction::ZoomSave:
      break;  // procedures of their own
  }
}

std::intptr_t Controller::ToggleSleepMode(const WindowMessage& message) {
  // A press while the controller is busy is carried out when the work in hand ends.
  const auto answer = Preamble(RowOf(KeyAction::SleepToggle), message, true, true);
  if (!answer) RunSleepToggle();
  return answer.value_or(0);
}

void Controller::RunSleepToggle() {
  presses_.BeginWork();
  camera_.ClearSideStep();
  const bool going_to_sleep = presses_.Awake();
  if (going_to_sleep) {
    // The pose is stored now: asleep, nothing else would keep it if the simulator closed.
    tracker_.SaveCurrentPose();
    presses_.SetAwake(false);
    camera_.ForbidMoves();
    p_.loop.StopTimer(kTimerAircraft);
    // Asleep the tracker does not tick: Shift+Tab follows the window in front by a timer of
    // its own.
    p_.loop.StartTimer(kTimerFront, kFrontIntervalMs, [this] { TickFront(); });
  } else {
    // The next tick loads the active view's camera, and with it the AdjustMode that sleep set
    // to 0.
    tracker_.ReloadOnNextTick();
    presses_.SetAwake(true);
    p_.loop.StopTimer(kTimerFront);
    StartTracker();
  }
  HoldHotkeys();
  PlaySound(going_to_sleep ? kSoundOff : kSoundOn);
  gestures_.SetActive(!going_to_sleep);
  EndWork();
}

void Controller::EndWork() { CarryOut(presses_.EndWork(s_.phase == Phase::Running)); }

void Controller::CarryOut(WaitingPress press) {
  switch (press) {
    case WaitingPress::Quit: return Unload();
    case WaitingPress::ZoomSave: return RunZoomSave();  // which carries out a toggle that waits
    case WaitingPress::SleepToggle: return RunSleepToggle();
    case WaitingPress::None: return;
  }
}

}  // namespace gv
