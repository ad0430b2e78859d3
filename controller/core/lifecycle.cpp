// The controller's start beside the simulator, the watch that notices the simulator's end, and
// the unload that gives everything back.
#include <string>

#include "simenv/catalogue.h"
#include "simenv/camera_files.h"
#include "controller.h"
#include "simulator_window.h"
#include "simenv/text_lines.h"

namespace gv {
namespace {

constexpr int kFormLoadWaitMs = 2000;

bool IsSimulatorTitle(const std::string& title) {
  return Contains(title, "Microsoft") && Contains(title, "Flight") && Contains(title, "Simulator");
}

bool IsViewTitle(const std::string& title) {
  return Contains(title, " - ") && Contains(title, " 00");
}

}  // namespace

bool Controller::FormLoad() {
  if (!p_.program.ClaimOnlyCopy()) {
    s_.phase = Phase::Ended;
    p_.loop.Quit();
    return false;
  }
  s_.SimStarted = false;
  p_.loop.Sleep(kFormLoadWaitMs);
  if (!p_.form.Show()) {
    s_.phase = Phase::Ended;
    p_.loop.Quit();
    return false;
  }
  p_.form.EnableQuit();
  p_.loop.StartTimer(kTimerFsTest, kFsTestIntervalMs, [this] { TickFsTest(); });
  return true;
}

void Controller::TickFsTest() {
  if (s_.ControllerBusy) return;
  s_.ControllerBusy = true;
  WatchSimulator();
  EndWork();
}

void Controller::WatchSimulator() {
  p_.loop.StopTimer(kTimerFsTest);
  if (s_.SimStarted) {
    if (FindSimulatorWindow().empty()) {
      tracker_.SaveCurrentPose();
      p_.loop.StopTimer(kTimerAircraft);
      s_.phase = Phase::Ending;
      p_.loop.StartTimer(kTimerEnde, kEndeIntervalMs, [this] { Unload(); });
      return;
    }
  } else {
    SimulatorLink::Handle handle = 0;
    if (p_.link.Open(handle, kWatchClient) == 0) {
      p_.link.Close(handle);
      if (!FindSimulatorWindow().empty() && !FindViewWindow().empty()) {
        if (!StartController()) return;
      }
    }
  }
  if (!Ended()) p_.loop.StartTimer(kTimerFsTest, kFsTestIntervalMs, [this] { TickFsTest(); });
}

bool Controller::StartController() {
  s_.SimStarted = true;
  s_.ControllerBusy = false;
  s_.phase = Phase::Running;
  s_.settings = Settings{};
  ReadSettings();

  if (!hotkeys_.AddAtoms()) {
    s_.phase = Phase::Ended;
    p_.loop.Quit();
    return false;
  }
  // The keys act only while a window of the simulator is in front.
  if (const auto window = FindSimulatorMainWindow(p_.desktop)) {
    s_.SimWindow = window->handle;
    s_.SimProcessId = window->process_id;
  }
  s_.SimInFront = SimulatorInFront();
  // Without Shift+Tab (another program holds it) everything works but the sleep toggle; awake,
  // the keypad's keys are held as well.
  s_.Awake = !s_.settings.SleepMode;
  HoldHotkeys();
  OpenKeyboard();  // without a keyboard no key reads as held

  s_.HandlersReady = true;
  // Everything the pilot moves starts afresh: the pose, no aircraft, no mouse action waiting.
  camera_.Reset();
  tracker_.ForgetAircraft();
  gestures_.ActionDone();

  const auto paths = LocateSimulator(SimProgram::Controller, p_.registry, p_.files, p_.dialogs);
  if (!paths) {
    // The program ends after the message; what it took is given back all the same.
    GiveBack();
    s_.phase = Phase::Ended;
    p_.loop.Quit();
    return false;
  }
  s_.paths = *paths;
  tracker_.SetPaths(s_.paths);
  // Both start empty; an existing file is emptied.
  p_.files.WriteFile(SimulatorFile(kCatalogueFileName), "");
  p_.files.WriteFile(SimulatorFile(kViewTableFileName), "");
  ScanAircraftRoots(p_.files, s_.paths, SimulatorFile(kCatalogueFileName));

  const ScreenSize screen = p_.desktop.GetScreenSize();
  s_.ScreenWidth = screen.width;
  s_.ScreenHeight = screen.height;

  // Only now: the scan lets no message through while it rewrites the aircraft files, and
  // Windows silently removes a low-level hook that does not answer within its timeout.
  InstallMouseHook();
  if (s_.Awake) {
    StartTracker();
  } else {
    p_.loop.StartTimer(kTimerFront, kFrontIntervalMs, [this] { FollowForeground(); });
  }
  return true;
}

void Controller::ReadSettings() {
  std::string text;
  // Without a readable settings file every setting keeps its start value.
  if (p_.files.ReadFile(p_.program.Folder() + "\\" + kSettingsFileName, text) != FsError::Ok) return;
  ReadSettingsText(text, s_.settings,
                   [this](const char* sound) { p_.program.PlaySound(p_.program.Folder() + sound); });
}

std::string Controller::FindSimulatorWindow() {
  for (const std::string& title : p_.desktop.TopLevelTitles()) {
    if (IsSimulatorTitle(title)) return title;
  }
  return {};
}

std::string Controller::FindViewWindow() {
  for (const std::string& title : p_.desktop.TopLevelTitles()) {
    if (IsViewTitle(title)) return title;
  }
  return {};
}

void Controller::Unload() {
  if (Ended()) return;
  s_.phase = Phase::Ended;
  for (const int timer : {kTimerFsTest, kTimerAircraft, kTimer3, kTimerEnde, kTimerFront}) {
    p_.loop.StopTimer(timer);
  }
  if (s_.SimStarted) {
    GiveBack();
    p_.files.DeleteFile(SimulatorFile(kCatalogueFileName));
    p_.files.DeleteFile(SimulatorFile(kViewTableFileName));
    tracker_.DeleteLateSnapshots();
  }
  p_.loop.Quit();
}

void Controller::GiveBack() {
  hotkeys_.GiveBack();
  CloseKeyboard();  // also gives back what an open that failed half way made
  RemoveMouseHook();
}

void Controller::StartTracker() {
  p_.loop.StartTimer(kTimerAircraft, kAircraftIntervalMs, [this] { TrackAircraft(); });
}

void Controller::TrackAircraft() {
  p_.loop.StopTimer(kTimerAircraft);
  // The tick looks at the window in front first: one cheap call.
  FollowForeground();
  if (s_.ControllerBusy) {
    StartTracker();
    return;
  }
  s_.ControllerBusy = true;
  if (tracker_.Tick()) gestures_.SetActive(true);
  if (Ended()) return;
  StartTracker();
  EndWork();
}

}  // namespace gv
