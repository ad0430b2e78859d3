// The keys: which the controller holds (the hotkey table's rows, the sleep state and the window
// in front), the keypad's procedure, and the sleep toggle.
#include <string>

#include "controller.h"

namespace gv {
namespace {

constexpr char kSoundEnd[] = "\\end.wav";
constexpr char kSoundDirection[] = "\\direction.wav";

}  // namespace

bool Controller::WantsHeld(const HotkeyRow& row) const {
  if (!sim_.KeptInFront()) return false;
  switch (row.held) {
    case HeldWhen::Always: return true;
    case HeldWhen::Awake: return presses_.Awake();
    case HeldWhen::AwakeWithDigits: return presses_.Awake() && s_.settings.NumpadKeys == 1;
  }
  return false;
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
}

void Controller::FollowForeground(std::optional<std::uint32_t> front_process) {
  if (sim_.FollowFront(front_process)) HoldHotkeys();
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
      StepMove(key.action == KeyAction::StepForward ? 1 : -1, MoveTrigger::Key,
               p_.mouse.GetCursorPos(), gestures_.LeftButtonDown());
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
