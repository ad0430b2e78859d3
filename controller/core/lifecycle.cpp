// The controller's start beside the simulator, the watch that notices the simulator's end, and
// the unload that gives everything back.
#include <cstdio>
#include <string>
#include <utility>

#include "simenv/catalogue.h"
#include "simenv/camera_files.h"
#include "simenv/safe_rewrite.h"
#include "controller.h"
#include "simulator_window.h"
#include "simenv/text_lines.h"

namespace gv {
namespace {

constexpr int kFormLoadWaitMs = 2000;

std::string Hex(std::uint64_t value) {
  char text[24];
  std::snprintf(text, sizeof text, "0x%llX", static_cast<unsigned long long>(value));
  return text;
}


}  // namespace

bool Controller::ClaimOnlyCopy() {
  // Before the form shows, nothing waits for this thread: it sleeps between the looks.
  const std::int64_t until = p_.loop.NowMs() + kOtherCopyWaitMs;
  bool claimed = p_.program.ClaimOnlyCopy();
  while (!claimed && p_.loop.NowMs() < until) {
    p_.loop.Sleep(kOtherCopyLookMs);
    claimed = p_.program.ClaimOnlyCopy();
  }
  if (!claimed) return false;
  // A copy that has begun to end still gives back what it holds and deletes its working files.
  while (p_.program.EndingCopyRuns() && p_.loop.NowMs() < until) p_.loop.Sleep(kOtherCopyLookMs);
  return true;
}

void Controller::OpenLog() {
  // Without a working folder there is nowhere to write it: the start shows why
  // (LocateInstallations), and the lines go nowhere.
  if (const auto folder = FindWorkingFolder(p_.registry, files_)) {
    log_.Open(*folder);
    log_.Line({"start: ", p_.program.Folder(), ", working folder ", *folder});
  }
  const std::uint32_t parent = p_.program.ParentProcessId();
  if (sim_.NoteLauncher(parent)) {
    log_.Line({"started by the simulator's process ", std::to_string(parent)});
  }
}

void Controller::LogSimulatorConnection(std::int32_t result) {
  if (result == s_.WatchOpenResult) return;
  s_.WatchOpenResult = result;
  if (result == 0) {
    log_.Line("the simulator accepts the connection");
  } else {
    log_.Line({"failed: connection to the simulator (SimConnect_Open ",
               Hex(static_cast<std::uint32_t>(result)),
               "): the client library SimConnect.dll did not load or the simulator refuses"});
  }
}

bool Controller::FormLoad() {
  if (!ClaimOnlyCopy()) {
    s_.phase = Phase::Ended;
    p_.loop.Quit();
    return false;
  }
  OpenLog();
  s_.SimStarted = false;
  p_.loop.Sleep(kFormLoadWaitMs);
  if (!p_.form.Show()) {
    s_.phase = Phase::Ended;
    p_.loop.Quit();
    return false;
  }
  p_.form.EnableQuit();
  ShowStatus();
  p_.loop.StartTimer(kTimerFsTest, kFsTestIntervalMs, [this] { TickFsTest(); });
  return true;
}

void Controller::TickFsTest() {
  if (presses_.Busy()) {
    // Looked at again soon, not in five seconds: a watch that kept finding the tracker busy
    // (a slow simulator, a snapshot waited for) would not see the simulator end.
    p_.loop.StartTimer(kTimerFsTest, kFsTestRetryMs, [this] { TickFsTest(); });
    return;
  }
  presses_.BeginWork();
  WatchSimulator();
  EndWork();
}

void Controller::WatchSimulator() {
  p_.loop.StopTimer(kTimerFsTest);
  if (s_.SimStarted) {
    if (!sim_.StillRuns()) {
      log_.Line("the simulator has ended: the controller ends");
      tracker_.SaveCurrentPose();
      p_.loop.StopTimer(kTimerAircraft);
      s_.phase = Phase::Ending;
      // A copy started by a new simulator may run once this one has ended.
      p_.program.BeginEnding();
      p_.loop.StartTimer(kTimerEnde, kEndeIntervalMs, [this] { Unload(); });
      ShowStatus();
      return;
    }
  } else {
    // The simulator that started the controller has gone before it showed a flight (it was
    // closed from its menu, or it crashed while loading): nothing is left to wait for.
    if (sim_.LauncherEnded()) {
      log_.Line("the simulator that started the controller has ended before a flight was "
                "shown: the controller ends");
      Unload();
      return;
    }
    SimulatorLink::Handle handle = 0;
    const std::int32_t opened = p_.link.Open(handle, kWatchClient);
    LogSimulatorConnection(opened);
    if (opened == 0) {
      p_.link.Close(handle);
      if (const auto window = sim_.FindShowingFlight()) {
        log_.Line({"simulator found: main window ", Hex(window->handle), ", process ",
                   std::to_string(window->process_id)});
        if (!StartController()) return;
      }
    }
  }
  if (Ended()) return;
  ShowStatus();
  p_.loop.StartTimer(kTimerFsTest, kFsTestIntervalMs, [this] { TickFsTest(); });
}

bool Controller::StartController() {
  s_.SimStarted = true;
  s_.phase = Phase::Running;
  s_.settings = Settings{};
  ReadSettings();
  ReadKeys();

  if (!hotkeys_.AddAtoms()) {
    s_.phase = Phase::Ended;
    p_.loop.Quit();
    return false;
  }
  // The keys act only while a window of the simulator is in front.
  sim_.TakeTopmost();
  sim_.FollowFront();
  // Without Shift+Tab (another program holds it) everything works but the sleep toggle; awake,
  // the keypad's keys are held as well.
  presses_.SetAwake(!s_.settings.SleepMode);
  HoldHotkeys();
  OpenKeyboard();  // without a keyboard no key reads as held
  LookAtNumLock();

  presses_.SetReady();
  // Everything the pilot moves starts afresh: the pose, no aircraft, no mouse action waiting.
  camera_.Reset();
  tracker_.ForgetAircraft();
  gestures_.ActionDone();

  const std::vector<SimPaths> installations =
      LocateInstallations(SimProgram::Controller, p_.registry, files_, p_.dialogs);
  // Without an installation the program ends after the message; with two, when it cannot tell
  // which one's simulator it runs beside, after the log's line. What it took is given back.
  const SimPaths* own = installations.empty() ? nullptr : OwnInstallation(installations);
  if (!own) {
    GiveBack();
    s_.phase = Phase::Ended;
    p_.loop.Quit();
    return false;
  }
  s_.paths = *own;
  tracker_.SetPaths(s_.paths);
  log_.Line({"simulator folder ", s_.paths.simulator_folder, ", fsx.cfg ", s_.paths.fsx_cfg_path,
             ", cameras.cfg ", s_.paths.cameras_cfg_path});
  RemoveLeftScratchFiles(files_, s_.paths.working_folder);
  // Both start empty; an existing file is emptied.
  const bool catalogue_written = EmptyWorkingFile(kCatalogueFileName);
  EmptyWorkingFile(kViewTableFileName);
  AircraftScan scan;
  scan.left_out = [this](const std::string& config, FsError error) {
    log_.Failure("cataloguing", config, error);
  };
  const std::size_t found =
      ScanAircraftRoots(files_, s_.paths, WorkingFile(kCatalogueFileName), scan).size();
  LogCatalogue(found, catalogue_written);

  sim_.SetMainScreen(p_.desktop.GetScreenSize());

  // Only now, after the scan, whose waits for held files let no message through: nothing of
  // the pilot's runs inside the rewrites of the aircraft files.
  InstallMouseHook();
  if (presses_.Awake()) {
    StartTracker();
  } else {
    p_.loop.StartTimer(kTimerFront, kFrontIntervalMs, [this] { TickFront(); });
  }
  ShowStatus();
  return true;
}

const SimPaths* Controller::OwnInstallation(const std::vector<SimPaths>& installations) {
  std::string how;
  if (const SimPaths* own = sim_.Installation(installations, p_.program.ParentProcessId(), how)) {
    if (installations.size() > 1) {
      log_.Line({"installation ", FilesOf(own->edition).name, ": its fsx.exe ", how,
                 ", working folder ", own->working_folder});
    }
    return own;
  }
  std::string known;
  for (const SimPaths& installation : installations) {
    known += std::string(known.empty() ? "" : ", ") + FilesOf(installation.edition).name + " " +
             installation.simulator_folder;
  }
  const std::string program = p_.desktop.ProgramPathOfProcess(sim_.Process());
  log_.Line({"failed: the simulator's program ", program.empty() ? "(not known)" : program,
             " is the fsx.exe of no installation (", known, "): the controller ends"});
  return nullptr;
}

void Controller::ShowStatus() {
  StatusFacts f;
  switch (s_.phase) {
    case Phase::Waiting: f.doing = StatusFacts::Doing::Waiting; break;
    case Phase::Running:
      f.doing = presses_.Awake() ? StatusFacts::Doing::Awake : StatusFacts::Doing::Asleep;
      break;
    case Phase::Ending: f.doing = StatusFacts::Doing::Ending; break;
    case Phase::Ended: return;  // the window has gone
  }
  if (s_.phase == Phase::Running) {
    f.installation = FilesOf(s_.paths.edition).name;
    f.aircraft = tracker_.AircraftTitle();
    f.catalogued = !tracker_.AircraftFile().empty();
    f.camera = tracker_.CameraTitle();
    f.movable = camera_.Movable();
    f.wake_key = ChordName(ChordOf(RowOf(KeyAction::SleepToggle)));
    f.digits = s_.settings.NumpadKeys == 1;
    f.own_keys = s_.OwnKeys;
    f.keypad = false;
    for (const HotkeyRow& row : kHotkeyRows) {
      const Key key = ChordOf(row).key;
      if (key >= Key::NumPad0 && key <= Key::NumPadDecimal && WantedInFront(row)) f.keypad = true;
      const HotkeySlot& slot = hotkeys_.SlotOf(row);
      if (!slot.refused || !WantedInFront(row)) continue;
      f.not_taken.push_back(ChordName(*slot.refused) + " (" + ActionName(row.action) +
                            (slot.held ? ", on " + ChordName(slot.chord) + " instead)" : ")"));
    }
    f.num_lock_off = s_.NumLockOff && KeypadDigitsWanted();
  }
  f.last_problem = log_.LastProblem();
  std::string text = StatusText(f);
  // The window is redrawn only when what it says has changed.
  if (text == s_.Status) return;
  s_.Status = std::move(text);
  p_.form.SetStatusText(s_.Status);
}

void Controller::ReadSettings() {
  std::string text;
  // Without a readable settings file every setting keeps its start value.
  if (files_.ReadFile(p_.program.Folder() + "\\" + kSettingsFileName, text) != FsError::Ok) return;
  ReadSettingsText(text, s_.settings,
                   [this](const char* sound) { p_.program.PlaySound(p_.program.Folder() + sound); });
}

void Controller::LogCatalogue(std::size_t found, bool catalogue_written) {
  const std::vector<AircraftRoot> roots = ReadAircraftRoots(files_, s_.paths);
  for (const AircraftRoot& root : roots) {
    log_.Line({"aircraft root ", std::to_string(root.number), " ", root.as_written});
  }
  if (roots.empty()) log_.Line({"no aircraft root in fsx.cfg"});
  // What the catalogue holds is what the tracker finds: an append that failed shows here.
  Catalogue catalogue;
  const FsError error = catalogue.Read(files_, s_.paths.working_folder);
  if (error != FsError::Ok && catalogue_written) {
    log_.Failure("reading the catalogue", CataloguePath(s_.paths.working_folder), error);
  } else if (error == FsError::Ok && catalogue.Entries().size() != found) {
    log_.Line({"failed: the catalogue holds ", std::to_string(catalogue.Entries().size()), " of ",
               std::to_string(found), " aircraft titles found"});
  }
  log_.Line({std::to_string(catalogue.Entries().size()), " aircraft titles catalogued"});
}

bool Controller::EmptyWorkingFile(const char* name) {
  const std::string path = WorkingFile(name);
  const FsError error = files_.WriteFile(path, "");
  if (error == FsError::Ok) return true;
  log_.Failure("writing", path, error);
  return false;
}

void Controller::ClickQuit() {
  if (presses_.QuitWaits()) return presses_.Remember(WaitingPress::Quit);
  Unload();
}

void Controller::EndSession() {
  log_.Line("the Windows session ends: the controller ends");
  // Windows ends the program once the handler returns: the work in hand cannot be waited for.
  presses_.Forget();
  Unload();
}

void Controller::WaitForHeldFile(int ms) {
  // Before the mouse hook is installed (the start-up scan) nothing may run inside the work;
  // once it is, the pilot's keys and Quit come through: the thread is never held longer than
  // the keypad's own waits.
  if (!s_.MouseHookInstalled) return p_.loop.Sleep(ms);
  const bool outer = !presses_.WaitingForHeldFile();
  presses_.SetWaitingForHeldFile(true);
  const std::int64_t until = p_.loop.NowMs() + ms;
  while (p_.loop.NowMs() < until) {
    p_.loop.LetMessagesThrough(static_cast<int>(until - p_.loop.NowMs()));
  }
  if (outer) presses_.SetWaitingForHeldFile(false);
}

void Controller::LogHeldFile(const HeldFileReport& report) {
  const std::string held =
      "held by another program (system error " + std::to_string(report.system_error) + ")";
  if (report.error == FsError::Ok) {
    log_.Line({report.path, ": ", held, ", ", report.what, " went through after ",
               std::to_string(report.waited_ms), " ms, at try ", std::to_string(report.tries)});
  } else {
    log_.Line({"failed: ", report.what, " ", report.path, ": ", held, " for all of ",
               std::to_string(report.waited_ms), " ms, ", std::to_string(report.tries),
               " tries"});
  }
}

void Controller::Unload() {
  if (Ended()) return;
  // Nothing else of the controller's runs from here on, also inside the waits for a held file.
  for (const int timer : {kTimerFsTest, kTimerAircraft, kTimer3, kTimerEnde, kTimerFront}) {
    p_.loop.StopTimer(timer);
  }
  const bool flying = s_.phase == Phase::Running;
  s_.phase = Phase::Ended;
  // Quit mid-flight keeps the pilot's pose, as the simulator's end does (it has stored it).
  if (flying) tracker_.SaveCurrentPose();
  p_.program.BeginEnding();
  if (s_.SimStarted) {
    GiveBack();
    files_.DeleteFile(WorkingFile(kCatalogueFileName));
    files_.DeleteFile(WorkingFile(kViewTableFileName));
    tracker_.DeleteLateSnapshots();
  }
  log_.Line("end");
  p_.loop.Quit();
}

void Controller::GiveBack() {
  hotkeys_.GiveBack();
  CloseKeyboard();  // also gives back what an open that failed half way made
  RemoveMouseHook();
}

void Controller::WithTrackerStopped(const std::function<void()>& work) {
  const bool ran = p_.loop.TimerRunning(kTimerAircraft);
  p_.loop.StopTimer(kTimerAircraft);
  work();
  if (ran && !Ended()) StartTracker();
}

void Controller::StartTracker() {
  p_.loop.StartTimer(kTimerAircraft, kAircraftIntervalMs, [this] { TrackAircraft(); });
}

void Controller::TickFront() {
  FollowForeground();
  WatchMouseHook();
}

void Controller::TrackAircraft() {
  p_.loop.StopTimer(kTimerAircraft);
  // Every two seconds the tick looks whether Windows has removed the mouse hook.
  WatchMouseHook();
  if (presses_.Busy()) {
    FollowForeground();
    StartTracker();
    return;
  }
  presses_.BeginWork();
  if (tracker_.Tick()) gestures_.SetActive(true);
  if (Ended()) return;
  // The tick looked at the window in front for the view it shows: the keys follow that look,
  // or a look of their own when the tick made none (no answer from the simulator), so that
  // each tick asks the system once which window is in front.
  FollowForeground(tracker_.TakeFrontLook());
  StartTracker();
  EndWork();
}

}  // namespace gv
