#include "simulated_flight.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <sstream>

#include "simenv/camera_files.h"
#include "simenv/number_text.h"
#include "controller_rig.h"
#include "pilot_keys.h"
#include "simenv/testing/utf16_text.h"
#include "simenv/text_form.h"

namespace gv {
namespace {

constexpr char kSpotViewGuid[] = "{5B075B07-0000-0000-0000-000000000001}";
constexpr char kTowerGuid[] = "{70E20000-0000-0000-0000-000000000002}";
// The Cub's fixed view has an identifier here, unlike in the rig's own configuration, so a zoom
// save can find its section too.
constexpr char kFixedGuid[] = "{F1F1F1F1-0000-0000-0000-000000000003}";
// A view that is no camera: `FindCamera` finds nothing for it, so it is not movable and leaves the
// simulator's current camera as it was.
constexpr char kMap[] = "Map";
// Compared as a whole with the paths the fake program played, so it has to match the folder and
// name under which the rig adds the sound.
constexpr char kSaveSound[] = "C:\\Gondivar\\save.wav";

// The longest the thread may let no message through once the mouse hook is in: NumPad 5's wait.
constexpr int kLongestKeyWaitMs = 200;

// The folder is spelled out because the aircraft's paths enter the model in the constructor before
// its files are added.
const std::string kZlinFolder = std::string(FakeInstallation::kRoot1) + "Zlin";

// Two cameras that every aircraft shares. The spot view may be moved; the tower has no adjust
// lines, and `Views` lists it as one that may not.
const std::string kCamerasCfg = JoinLines({
    "[CameraDefinition.001]", "Title=Spot View", std::string("Guid=") + kSpotViewGuid,
    "Origin=Center", "XyzAdjust=TRUE", "AllowPbhAdjust=TRUE", "InitialXyz=0, 3, -25",
    "InitialPbh=8, 0, 0", "InitialZoom=1.0", "[CameraDefinition.002]", "Title=Tower",
    std::string("Guid=") + kTowerGuid, "Category=Tower", "InitialZoom=1.0"});

// Replaces the rig's plain Cub file. The zoom lines are written both with and without blanks: a
// save turns "InitialZoom = 0.5" into "InitialZoom=0.5" even at an equal zoom, while
// "InitialZoom=1.0" needs no change at zoom 1.0.
const std::string kCubCfg = JoinLines({
    "[fltsim.0]", "title=Piper Cub", "[CameraDefinition.0]", "Title = Virtual Cockpit",
    std::string("Guid = ") + kCockpitGuid, "Origin = Virtual Cockpit", "XyzAdjust = TRUE",
    "InitialXyz = 0, 0.5, 1", "InitialPbh = 5, 0, 0", "InitialZoom = 0.5",
    "[CameraDefinition.1]", "Title = Locked Spot", std::string("Guid = ") + kSpotGuid,
    "Origin = Center", "XyzAdjust = TRUE", "AllowPbhAdjust = TRUE", "InitialXyz = 0, 2, -30",
    "InitialZoom=1.0", "[CameraDefinition.2]", "Title = Fixed View",
    std::string("Guid = ") + kFixedGuid, "Origin = Center", "AllowPbhAdjust = FALSE",
    "XyzAdjust = TRUE", "InitialZoom = 1.0"});
// The Cub has flown with the controller before: a record for each camera it handles, one of
// them written by an earlier camera editor with blanks around its title.
const std::vector<std::string> kCubRecords = {
    "Spot View;0;0;0;0;0;0;1.0", "Virtual Cockpit;1;2;3;4;5;6;0.5",
    " Locked Spot ;0;0;-10;0;0;0;2", "Fixed View;0;0;0;0;0;0;0.1"};

// Three titles for one folder, quoted, the first camera's numbers after a tab, and a repaint
// pasted at the end of the file, after [General] and the camera sections.
const std::string kBeaverCfg = JoinLines({
    "[fltsim.0]", "title=\"Beaver\"", "[fltsim.1]", "title = \"Beaver Floats\"", "[General]",
    "atc_type=DHC", "[CameraDefinition.0]", "Title = Virtual Cockpit",
    "Guid = {BEA00000-0000-0000-0000-000000000001}", "Origin = Virtual Cockpit",
    "XyzAdjust = TRUE", "InitialXyz =\t0.5, 1, -52", "InitialZoom = 0.6", "[CameraDefinition.1]",
    "Title = \"Float Spot\"", "Guid = {BEA00000-0000-0000-0000-000000000002}", "Origin = Center",
    "XyzAdjust = Yes", "AllowPbhAdjust = Yes", "InitialPbh = 10, 190, 270",
    "InitialZoom = 1.0", "", "[fltsim.2]", "title = \"Beaver Repaint\"", "texture=Repaint"});

// A helicopter of the second root, its sim.cfg in UTF-16 LE as an aircraft tool saves it, with
// a quoted title, a line of characters that the code page cannot hold, a chase camera that the
// controller leaves alone and a camera whose title holds " - ".
const std::u16string kBellNotes = u"ui_createdby=\u041c\u0438\u043b\u044c \U0001F681";
const std::string kBellCfg = JoinLines({
    "[fltsim.0]", "title=\"Bell 206\"", "[CameraDefinition.0]", "Title=Virtual Cockpit",
    "Guid={BE110000-0000-0000-0000-000000000001}", "Origin=Virtual Cockpit", "XyzAdjust=TRUE",
    "InitialZoom=0.7", "[CameraDefinition.1]", "Title=Chase",
    "Guid={BE110000-0000-0000-0000-000000000002}", "Track=FlatChase", "XyzAdjust=TRUE",
    "InitialZoom=0.7", "[CameraDefinition.2]", "Title=Side - Left",
    "Guid={BE110000-0000-0000-0000-000000000003}", "Origin=Center", "XyzAdjust=TRUE",
    "InitialZoom=0.7"});

// Code page text as UTF-16 LE, with the mark unless it goes on a file that has one.
std::string Wide(const std::string& text, bool mark = true) {
  const std::string bytes = Utf16Le(std::u16string(text.begin(), text.end()));
  return mark ? bytes : bytes.substr(2);
}

// Installed while the simulator runs: not in the catalogue.
const std::string kZlinCfg = JoinLines({
    "[fltsim.0]", "title=Zlin", "[CameraDefinition.0]", "Title=Virtual Cockpit",
    "Guid={21140000-0000-0000-0000-000000000001}", "Origin=Virtual Cockpit", "XyzAdjust=TRUE",
    "InitialZoom=0.7"});

// Keys of the pilot's own: the README's set for a keyboard without a keypad; some actions on
// keys with Shift or none; and a file with lines that cannot be used, whose actions keep their
// keys.
const char* const kPilotKeySets[] = {
    ("TURN_LEFT=Ctrl+Alt+J\r\nTURN_RIGHT=Ctrl+Alt+L\r\nTILT_UP=Ctrl+Alt+I\r\n"
     "TILT_DOWN=Ctrl+Alt+K\r\nSTEP_FORWARD=Ctrl+Alt+O\r\nSTEP_BACK=Ctrl+Alt+U\r\n"
     "LOOK_AT_AIRCRAFT=Ctrl+Alt+H\r\nFASTER=Ctrl+Alt+F\r\nSLOWER=Ctrl+Alt+S\r\n"
     "ZOOM_SAVE=Ctrl+Alt+Z\r\nDIRECTION_SWITCH=Ctrl+Alt+X\r\nSLEEP_TOGGLE=Shift+Tab\r\n"),
    ("TURN_LEFT=Shift+Left\r\nTURN_RIGHT=Shift+Right\r\nSTEP_FORWARD=Shift+PageUp\r\n"
     "STEP_BACK=Shift+PageDown\r\nZOOM_SAVE=F5\r\nSLEEP_TOGGLE=Ctrl+Shift+Tab\r\n"),
    "TURN_LEFT=Ctrl+Alt+Jay\r\nFASTER=Ctrl+Alt+F\r\nSLOWER=Ctrl+Alt+F\r\nTILT_UP=NumPad 2\r\n",
};

// A camera the pilot adds to an aircraft's file during the flight (a camera pack, an update of
// the aircraft, an edit of their own): after the sidecar file was made.
constexpr char kAddedTitle[] = "Pack Spot";
constexpr char kAddedGuid[] = "{ADDED000-0000-0000-0000-000000000001}";
// Appended as a whole to the end of an aircraft's file, so it starts with its own section header
// and takes no lines from the section before it.
const std::string kAddedSection = JoinLines({
    "[CameraDefinition.9]", std::string("Title=") + kAddedTitle, std::string("Guid=") + kAddedGuid,
    "Origin=Center", "XyzAdjust=TRUE", "InitialXyz=1, 1, -20", "InitialZoom=1.0"});

// The part after the last backslash. Without a backslash, rfind gives npos, and npos + 1 wraps to
// 0, so the whole text comes back.
std::string Name(const std::string& path) { return path.substr(path.rfind('\\') + 1); }

// A pose as the files keep it: rounded to six places.
float Rounded(float value) { return static_cast<float>(RoundToSixPlaces(value)); }

// Equal to six places, as far as a 32-bit value written with seven digits holds them.
bool Near(float a, float b) {
  // The tolerance grows with the expected value `b`: 0.000001 at 0, but about 0.001 at 1000. A NaN
  // on either side makes the comparison false and so counts as different.
  return std::fabs(double(a) - double(b)) <= 1e-6 * (1 + std::fabs(double(b)));
}

// The six numbers in the order of a sidecar record, without the title: 1;2;3;4;5;6. Used for
// failure messages.
std::string Text(const SimulatedFlight::Pose& pose) {
  std::ostringstream out;
  for (std::size_t i = 0; i < pose.size(); ++i) out << (i ? ";" : "") << pose[i];
  return out.str();
}

// Splits at each semicolon and keeps empty fields: "a;;b" gives "a", "" and "b". An empty line
// gives one empty field, so the first field exists for whatever line is passed.
std::vector<std::string> Fields(const std::string& line) {
  std::vector<std::string> fields;
  std::string::size_type start = 0;
  for (;;) {
    const auto end = line.find(';', start);
    // When no semicolon is left, `end` is npos and the count is larger than the rest of the line;
    // substr cuts it to what is there.
    fields.push_back(line.substr(start, end - start));
    if (end == std::string::npos) return fields;
    start = end + 1;
  }
}

}  // namespace

SimulatedFlight::SimulatedFlight(const FlightChooser& choose)
    : rig_(std::make_unique<ControllerRig>()) {
  FakeFileSystem& files = rig_->sim.files;
  files.AddFile(FakeInstallation::kCamerasCfg, kCamerasCfg);
  files.AddFile(kCubFile, kCubCfg);
  files.AddFile(kCubSidecar, JoinLines(kCubRecords));
  const std::string beaver = rig_->sim.AddAircraft(FakeInstallation::kRoot1, "Beaver", kBeaverCfg);
  const std::string bell = rig_->sim.AddAircraft(
      FakeInstallation::kRoot2, "Bell", Wide(kBellCfg) + Utf16Le(kBellNotes + u"\r\n").substr(2),
      "sim.cfg");

  const std::vector<Camera> beaver_cameras = {
      {"Virtual Cockpit", "{BEA00000-0000-0000-0000-000000000001}", true},
      {"Float Spot", "{BEA00000-0000-0000-0000-000000000002}", true}};
  aircraft_ = {
      {"Piper Cub", kCubFile, kCubSidecar,
       {{"Virtual Cockpit", kCockpitGuid, true},
        {"Locked Spot", kSpotGuid, true},
        {"Fixed View", kFixedGuid, false}},
       true},
      {"Beaver", beaver, SidecarPath(beaver), beaver_cameras, true},
      {"Beaver Floats", beaver, SidecarPath(beaver), beaver_cameras, true},
      {"Bell 206", bell, SidecarPath(bell),
       {{"Virtual Cockpit", "{BE110000-0000-0000-0000-000000000001}", true},
        {"Chase", "{BE110000-0000-0000-0000-000000000002}", false},
        {"Side - Left", "{BE110000-0000-0000-0000-000000000003}", true}},
       true},
      {"Beaver Repaint", beaver, SidecarPath(beaver), beaver_cameras, true},
      {"Zlin", kZlinFolder + "\\aircraft.cfg", kZlinFolder + "\\aircraft.gv",
       {{"Virtual Cockpit", "{21140000-0000-0000-0000-000000000001}", true}},
       false},
  };
  records_[kCubSidecar] = {"Spot View", "Virtual Cockpit", "Locked Spot", "Fixed View"};
  left_with_[{kCubSidecar, "Spot View"}] = {0, 0, 0, 0, 0, 0};
  left_with_[{kCubSidecar, "Virtual Cockpit"}] = {1, 2, 3, 4, 5, 6};
  left_with_[{kCubSidecar, "Locked Spot"}] = {0, 0, -10, 0, 0, 0};

  sim_process_ = kSimulatorProcess;
  if (choose(4) == 0) {
    // The flight is the boxed edition's: not a file of the other installation may change.
    rig_->sim.AddSteamEdition();
    const std::string steam_cub = std::string(FakeInstallation::kSteamRoot1) + "Cub\\";
    files.AddFile(steam_cub + "aircraft.cfg", kCubCfg);
    files.AddFile(steam_cub + "aircraft.gv", JoinLines(kCubRecords));
    Act("the Steam edition is installed beside, with a Piper Cub of its own");
  }
  if (choose(4) == 0) {
    files.AddFile(kSettingsFile, "SLEEPMODUS=1\r\n");
    Act("the controller starts asleep");
  }
  if (choose(3) == 0) {
    const unsigned set = choose(static_cast<unsigned>(std::size(kPilotKeySets)));
    files.AddFile(kKeysFile, kPilotKeySets[set]);
    keys_ = ReadPilotKeys(kPilotKeySets[set], kKeysFile).keys;
    Act("the pilot's own keys, set " + std::to_string(set));
  }
  if (choose(4) == 0) {
    // As under Program Files: the pilot's account may not add files there.
    files.RefuseNewFiles(FakeInstallation::kSim);
    Act("the simulator's folder refuses new files");
  }
  // Any aircraft but the one installed later, the last.
  const std::size_t first = choose(static_cast<unsigned>(aircraft_.size() - 1));
  const std::vector<Camera> views = Views(aircraft_[first]);
  FlyAircraft(first, views[choose(static_cast<unsigned>(views.size()))].title);

  // A second monitor right of the main screen, on which the simulator does not run.
  rig_->desktop.monitors = {{0, 0, 1920, 1080}, {1920, 0, 3840, 1080}};
  if (choose(3) == 0) {
    // The manifest ignored (a compatibility setting): Windows scales what the controller sees.
    rig_->desktop.dpi_aware = false;
    Act("the controller is not aware of the monitors' scaling");
  }

  const Files before = ReadFiles();
  rig_->StartUp();
  // Installed while the simulator runs: the catalogue of the start does not know it.
  rig_->sim.AddAircraft(FakeInstallation::kRoot1, "Zlin", kZlinCfg);
  const Files installed = ReadFiles();
  rig_->loop.longest_sleep_ms = 0;  // the wait at the program's start comes before the hook
  rig_->loop.RunFor(250);
  Settle();
  // The start-up scan takes the quotes off the Title lines of every aircraft's file.
  std::set<std::size_t> all;
  for (std::size_t i = 0; i < aircraft_.size(); ++i) all.insert(i);
  Files after_scan = before;
  for (const auto& [key, state] : installed) {
    if (Name(key) == "AIRCRAFT.CFG" || Name(key) == "SIM.CFG") after_scan[key] = state;
  }
  CheckFiles(after_scan, {first});
  CheckRecords();
  CheckLoad(0);
  CheckThread();
}

// Defined here, where ControllerRig is a complete type: the unique_ptr that owns it needs that to
// delete it.
SimulatedFlight::~SimulatedFlight() = default;

void SimulatedFlight::Act(const std::string& what) {
  log_.push_back(std::to_string(rig_->loop.NowMs()) + " ms: " + what);
  if (std::getenv("GV_FLIGHT_TRACE")) {
    const TrackerValues& tracked = rig_->tracked;
    std::fprintf(stderr,
                 "%s | aircraft %s camera %s owner %s last %s sidecar %s adjust %d awake %d\n",
                 log_.back().c_str(), tracked.AircraftTitle.c_str(), tracked.CameraTitle.c_str(),
                 tracked.PoseOwner.c_str(), tracked.LastViewTitle.c_str(),
                 tracked.view_table.sidecar_file.c_str(), rig_->cam.AdjustMode, rig_->presses.Awake);
  }
}

KeyChord SimulatedFlight::ChordFor(Key key) const {
  for (const HotkeyRow& row : kHotkeyRows) {
    if (row.key == key) return keys_[static_cast<int>(row.action)].chord;
  }
  return {Modifiers::None, key};
}

void SimulatedFlight::PressChord(const KeyChord& chord) {
  ControllerRig& rig = *rig_;
  const std::int64_t now = rig.loop.NowMs();
  rig.messages.PressKey(chord.modifiers, chord.key, now);
  if (chord.modifiers == Modifiers::None) return;
  // The pilot holds the chord's modifiers, and only those, while the press comes (its handler
  // reads them at once), and lets go of them after.
  const std::set<int> before = rig.keyboard.held;
  rig.keyboard.held.clear();
  if (Holds(chord.modifiers, Modifiers::Ctrl)) rig.keyboard.held.insert(kKeyLeftCtrl);
  if (Holds(chord.modifiers, Modifiers::Shift)) rig.keyboard.held.insert(kKeyRightShift);
  rig.loop.PostAt(now + 1, [&rig, before] { rig.keyboard.held = before; });
}

void SimulatedFlight::Fail(const std::string& what) {
  // Later failures are often results of the first one, so they do not replace it. Checks after a
  // failure may still run and call this again.
  if (failure_.empty()) failure_ = what;
}

std::string SimulatedFlight::Log() const {
  std::string text;
  for (const std::string& line : log_) text += line + "\n";
  return text;
}

// The cameras of cameras.cfg first, then the aircraft's own, including one added during the
// flight. The two shared titles are used by no aircraft's own camera, so a search by title is
// unambiguous.
std::vector<SimulatedFlight::Camera> SimulatedFlight::Views(const Aircraft& aircraft) const {
  std::vector<Camera> views = {{"Spot View", kSpotViewGuid, true}, {"Tower", kTowerGuid, false}};
  views.insert(views.end(), aircraft.cameras.begin(), aircraft.cameras.end());
  return views;
}

// Returns nothing for the map, for the empty view that stands for another program, and for a
// camera of another aircraft that this one does not have.
std::optional<SimulatedFlight::Camera> SimulatedFlight::FindCamera(
    const Aircraft& aircraft, const std::string& title) const {
  for (const Camera& camera : Views(aircraft)) {
    if (camera.title == title) return camera;
  }
  return std::nullopt;
}

// An aircraft missing from the catalogue has no movable view at all, not even the shared spot
// view, which is movable in the others.
bool SimulatedFlight::Movable(const Aircraft& aircraft, const std::string& view) const {
  const auto camera = FindCamera(aircraft, view);
  return aircraft.catalogued && camera && camera->movable;
}

// Puts a view in front, or another program when `view` is empty. `view_` then names what is shown,
// while `last_camera_` keeps the last real camera; the two differ while the map or another program
// is in front.
void SimulatedFlight::ShowView(const std::string& view) {
  view_ = view;
  if (view.empty()) {
    // Another program's window in front of the simulator, which shows the map behind it.
    rig_->ShowSimulator(kMap, sim_process_);
    // `ShowSimulator` writes the window lists anew, which removes the extra window, so it has to
    // be put back after each call and before another program takes the foreground.
    if (titled_window_) rig_->OpenWindowTitledLikeTheSimulator();
    rig_->ShowOtherProgram();
    return;
  }
  rig_->ShowSimulator(view, sim_process_);
  if (titled_window_) rig_->OpenWindowTitledLikeTheSimulator();
  // The map is no camera: the simulator's current camera stays the one shown before.
  if (const auto camera = FindCamera(aircraft_[flown_], view)) {
    // Kept in step with `last_camera_`, which the departure and zoom actions use to know the
    // simulator's camera behind the map or another program.
    rig_->simulator.current_camera_id = camera->guid;
    last_camera_ = view;
  }
}

// `flown_` is set first because `SetZooms` and `ShowView` both look up the cameras of the aircraft
// it names.
void SimulatedFlight::FlyAircraft(std::size_t index, const std::string& view) {
  flown_ = index;
  rig_->simulator.aircraft_title = aircraft_[index].title;
  // The last camera belongs to the aircraft just left. Were it kept, a departure could be recorded
  // for a camera the new aircraft does not have.
  last_camera_.clear();
  SetZooms();
  ShowView(view);
}

// Rebuilds the simulator's zoom list for the aircraft now flown, with 1.0 for a camera whose zoom
// was not changed. `zooms_` is keyed by identifier and outlives a change of aircraft, so a camera
// returns with the zoom it was given before.
void SimulatedFlight::SetZooms() {
  auto& zooms = rig_->simulator.zooms;
  zooms.clear();
  for (const Camera& camera : Views(aircraft_[flown_])) {
    const auto zoom = zooms_.find(camera.guid);
    zooms.emplace_back(camera.guid, zoom == zooms_.end() ? "1.0" : zoom->second);
  }
  // A zoom save still waiting for its snapshot may be answered with the zoom of now.
  for (PendingZoomSave& save : zoom_saves_) save.acceptable.push_back(zooms);
}

bool SimulatedFlight::Step(const FlightChooser& choose) {
  if (closed_ || Failed()) return false;
  enum Kind {
    kDigit, kDigit2, kDigit3, kRateKey, kWheel, kWheel2, kWheel3, kDrag, kButton, kMove,
    kClick, kView, kView2, kAircraft, kSleep, kZoomSave, kZoom, kTiming, kReadOnly, kIdle,
    kAddCamera, kOtherProgram, kSecondMonitor, kSimulatorFolder, kTitledWindow, kRestart,
    kHeldFile, kHeldFile2, kScaledMonitor, kQuit, kLongLoad, kKinds
  };
  static constexpr int kDurations[] = {20, 120, 400, 1500};
  const auto kind = static_cast<Kind>(choose(kKinds));
  ControllerRig& rig = *rig_;
  FakeEventLoop& loop = rig.loop;
  // The aircraft and camera the controller holds: a snapshot that comes on a later tick loads
  // them in the middle of another action, with their own pose.
  const auto held_camera = [&] {
    return rig.tracked.AircraftTitle + '\n' + rig.tracked.CameraTitle;
  };
  switch (kind) {
    case kDigit:
    case kDigit2:
    case kDigit3: {
      static constexpr Key kKeys[] = {Key::NumPad2, Key::NumPad3, Key::NumPad4, Key::NumPad5,
                                      Key::NumPad6, Key::NumPad8, Key::NumPad9};
      const Key key = kKeys[choose(7)];
      const int ms = kDurations[choose(4)];
      const KeyChord chord = ChordFor(key);
      // The keypad's key of an action on a key of the pilot's own is the simulator's.
      const bool replaced = chord.key != key && choose(4) == 0 &&
                            std::none_of(keys_.begin(), keys_.end(), [&](const ActionKeys& k) {
                              return k.chord == KeyChord{Modifiers::None, key};
                            });
      const std::size_t to_others = rig.messages.keys_to_others.size();
      Act((replaced ? KeyName(key) + ", replaced by " : std::string()) + ChordName(chord) +
          ", " + std::to_string(ms) + " ms");
      RunStep(false, ms, [&] { PressChord(replaced ? KeyChord{Modifiers::None, key} : chord); });
      if (replaced && rig.messages.keys_to_others.size() != to_others + 1) {
        Fail(KeyName(key) + ", replaced by " + ChordName(chord) + ", did not reach the simulator");
      }
      break;
    }
    case kRateKey: {
      static constexpr Key kKeys[] = {Key::NumPadPlus, Key::NumPadMinus, Key::NumPadDivide};
      const KeyChord chord = ChordFor(kKeys[choose(3)]);
      Act(ChordName(chord));
      RunStep(false, 100, [&] { PressChord(chord); });
      break;
    }
    case kWheel:
    case kWheel2:
    case kWheel3: {
      struct Place {
        const char* name;
        ScreenPoint point;
      };
      static constexpr Place kPlaces[] = {
          {"middle", {960, 540}},        {"top edge", {960, 5}},
          {"bottom edge", {960, 1075}},  {"left edge", {5, 540}},
          {"right edge, high", {1915, 300}}, {"right edge, low", {1915, 800}},
          {"30 pixels from the left", {30, 540}}};
      struct Held {
        const char* name;
        std::set<int> keys;
      };
      static const Held kHeld[] = {{"", {}},
                                   {" with Shift", {kKeyLeftShift}},
                                   {" with Ctrl", {kKeyRightCtrl}},
                                   {" with Ctrl+Shift", {kKeyLeftCtrl, kKeyRightShift}},
                                   {" with Space", {kKeySpace}}};
      const std::size_t at = choose(7);
      const Place& place = kPlaces[at];
      const std::size_t keys = choose(5);
      const Held& held = kHeld[keys];
      const bool left_button = !left_down_ && choose(4) == 0;
      const int notches = choose(2) == 0 ? 1 : -1;
      const int ms = kDurations[choose(4)];
      Act(std::string("wheel ") + (notches > 0 ? "forward" : "back") + " at " + place.name +
          held.name + (left_button ? " and the left button" : "") + ", " + std::to_string(ms) +
          " ms");
      // In the middle of the screen, with no key or button held, a notch never rolls the view.
      const bool no_roll = at == 0 && keys == 0 && !left_button && !left_down_ && Settled();
      const float bank = rig.cam.pose.bank;
      const std::size_t commands = rig.simulator.camera_commands.size();
      const std::string camera = held_camera();
      RunStep(false, ms, [&] {
        rig.keyboard.held = held.keys;
        const std::int64_t now = loop.NowMs();
        rig.mouse.MoveTo(place.point.x, place.point.y, now);
        if (left_button) rig.mouse.Button(MouseMessage::LeftDown, now);
        rig.mouse.Wheel(notches, now + 1);
        if (left_button) rig.mouse.Button(MouseMessage::LeftUp, now + ms - 1);
      });
      const auto& sent = rig.simulator.camera_commands;
      const auto rolled = [&](const auto& c) { return c.bank != bank; };
      if (no_roll && held_camera() == camera &&
          std::any_of(sent.begin() + static_cast<std::ptrdiff_t>(commands), sent.end(), rolled)) {
        Fail("a notch in the middle of the screen, with no key or button held, rolled the view");
      }
      break;
    }
    case kDrag: {
      const ScreenPoint a{static_cast<int>(choose(1920)), static_cast<int>(choose(1080))};
      const ScreenPoint b{static_cast<int>(choose(1920)), static_cast<int>(choose(1080))};
      const bool press = !middle_down_;
      Act(std::string(press ? "middle button dragged" : "mouse moved") + " to " +
          std::to_string(a.x) + "," + std::to_string(a.y) + " and " + std::to_string(b.x) +
          "," + std::to_string(b.y));
      RunStep(false, 100, [&] {
        const std::int64_t now = loop.NowMs();
        if (press) rig.mouse.Button(MouseMessage::MiddleDown, now);
        rig.mouse.MoveTo(a.x, a.y, now + 5);
        rig.mouse.MoveTo(b.x, b.y, now + 10);
        if (press) rig.mouse.Button(MouseMessage::MiddleUp, now + 15);
      });
      break;
    }
    case kButton: {
      // A button pressed or let go, to stay so across the next actions.
      const bool middle = choose(2) == 0;
      bool& down = middle ? middle_down_ : left_down_;
      down = !down;
      const MouseMessage message =
          middle ? (down ? MouseMessage::MiddleDown : MouseMessage::MiddleUp)
                 : (down ? MouseMessage::LeftDown : MouseMessage::LeftUp);
      Act(std::string(middle ? "middle" : "left") + " button " + (down ? "pressed" : "let go"));
      RunStep(false, 20, [&] { rig.mouse.Button(message, loop.NowMs()); });
      break;
    }
    case kMove: {
      const ScreenPoint to{static_cast<int>(choose(1920)), static_cast<int>(choose(1080))};
      Act("mouse moved to " + std::to_string(to.x) + "," + std::to_string(to.y));
      // A mouse moved with no button held turns no view.
      const bool still = !middle_down_ && Settled();
      const std::size_t commands = rig.simulator.camera_commands.size();
      const std::string camera = held_camera();
      RunStep(false, 20, [&] { rig.mouse.MoveTo(to.x, to.y, loop.NowMs()); });
      if (still && held_camera() == camera && rig.simulator.camera_commands.size() != commands) {
        Fail("the mouse moved with no button held and the view turned");
      }
      break;
    }
    case kClick: {
      const bool shift = choose(2) == 0;
      const bool press = !left_down_;
      Act(std::string(shift ? "Shift+" : "Ctrl+") + (press ? "left click" : "left button let go"));
      RunStep(false, 50, [&] {
        rig.keyboard.held = {shift ? kKeyRightShift : kKeyLeftCtrl};
        if (press) rig.mouse.Button(MouseMessage::LeftDown, loop.NowMs());
        rig.mouse.Button(MouseMessage::LeftUp, loop.NowMs() + 2);
      });
      left_down_ = false;
      break;
    }
    case kView:
    case kView2: {
      std::vector<std::string> views;
      for (const Camera& camera : Views(aircraft_[flown_])) views.push_back(camera.title);
      views.push_back(kMap);
      views.push_back("");
      const std::string view = views[choose(static_cast<unsigned>(views.size()))];
      Act(view.empty() ? "another program in front" : "view " + view);
      RunStep(true, 0, [&] { ShowView(view); });
      break;
    }
    case kAircraft: {
      const std::size_t index = choose(static_cast<unsigned>(aircraft_.size()));
      const std::vector<Camera> views = Views(aircraft_[index]);
      const std::string view = views[choose(static_cast<unsigned>(views.size()))].title;
      Act("aircraft " + aircraft_[index].title + " in view " + view);
      RunStep(true, 0, [&] { FlyAircraft(index, view); });
      break;
    }
    case kSleep: {
      const KeyChord chord = ChordFor(Key::Tab);
      Act(ChordName(chord));
      RunStep(true, 0, [&] { PressChord(chord); });
      break;
    }
    case kZoomSave: {
      const int ms = kDurations[choose(4)];
      const KeyChord chord = ChordFor(Key::NumPadMultiply);
      Act(ChordName(chord) + ", " + std::to_string(ms) + " ms");
      RunStep(false, ms, [&] {
        // Taken when the key is the controller's: awake, with the simulator in front. A press
        // that finds the controller busy is carried out when the work in hand ends.
        if (rig.presses.Awake && !view_.empty()) {
          const Aircraft& aircraft = aircraft_[flown_];
          zoom_saves_.push_back({aircraft.catalogued ? aircraft.config : "",
                                 {rig.simulator.zooms}});
        }
        PressChord(chord);
      });
      break;
    }
    case kZoom: {
      static const char* const kZooms[] = {"0.5", "0.75", "1.25", "2.5", "4.00000000000000"};
      const std::string zoom = kZooms[choose(5)];
      const auto camera = FindCamera(aircraft_[flown_], last_camera_);
      Act("the simulator's zoom " + zoom);
      RunStep(false, 50, [&] {
        if (camera) zooms_[camera->guid] = zoom;
        SetZooms();
      });
      break;
    }
    case kTiming: {
      static const std::optional<int> kSaves[] = {150, 2500, std::nullopt, 40};
      static constexpr int kReplies[] = {0, 30, 300};
      const std::optional<int> save = kSaves[choose(4)];
      const int reply = kReplies[choose(3)];
      Act("the simulator saves flights " +
          (save ? "after " + std::to_string(*save) + " ms" : std::string("never")) +
          " and answers after " + std::to_string(reply) + " ms");
      rig.simulator.save_after_ms = save;
      rig.simulator.reply_after_ms = reply;
      RunStep(false, 100, [] {});
      break;
    }
    case kReadOnly: {
      std::vector<std::string> paths;
      // After a restart whose scan catalogued none, any aircraft's files.
      const bool any = std::none_of(aircraft_.begin(), aircraft_.end(),
                                    [](const Aircraft& a) { return a.catalogued; });
      for (const Aircraft& aircraft : aircraft_) {
        if (!aircraft.catalogued && !any) continue;
        for (const std::string& path : {aircraft.config, aircraft.sidecar}) {
          if (std::find(paths.begin(), paths.end(), path) == paths.end()) paths.push_back(path);
        }
      }
      const std::string path = paths[choose(static_cast<unsigned>(paths.size()))];
      FileAttributes attributes;
      const bool exists = rig.sim.files.GetAttributes(path, attributes) == FsError::Ok;
      Act(std::string(attributes.read_only ? "writable again: " : "read-only: ") + path);
      if (exists) rig.sim.files.SetReadOnly(path, !attributes.read_only);
      ForgetPendingStore(path);
      RunStep(false, 100, [] {});
      break;
    }
    case kAddCamera: {
      // Into the file of an aircraft the controller has not loaded: it reads the file anew
      // when the pilot flies it.
      std::vector<std::string> configs;
      for (const Aircraft& aircraft : aircraft_) {
        if (!aircraft.catalogued || added_.count(aircraft.config)) continue;
        bool loaded = false;
        for (const std::size_t i : FlownAndHeld()) {
          loaded = loaded || aircraft_[i].config == aircraft.config;
        }
        FileAttributes attributes;
        if (loaded || rig.sim.files.GetAttributes(aircraft.config, attributes) != FsError::Ok ||
            attributes.read_only ||
            std::find(configs.begin(), configs.end(), aircraft.config) != configs.end()) {
          continue;
        }
        configs.push_back(aircraft.config);
      }
      if (configs.empty()) break;
      const std::string config = configs[choose(static_cast<unsigned>(configs.size()))];
      Act(std::string("camera ") + kAddedTitle + " added to " + config);
      added_.insert(config);
      const std::string content = *rig.sim.files.Content(config);
      const bool utf16 = StartsWith(content, "\xFF\xFE");
      rig.sim.files.AddFile(config,
                            content + (utf16 ? Wide(kAddedSection, false) : kAddedSection));
      for (Aircraft& aircraft : aircraft_) {
        if (aircraft.config == config) aircraft.cameras.push_back({kAddedTitle, kAddedGuid, true});
      }
      RunStep(false, 100, [] {});
      break;
    }
    case kIdle: {
      static constexpr int kIdles[] = {300, 2000, 7000};
      const int ms = kIdles[choose(3)];
      Act("nothing for " + std::to_string(ms) + " ms");
      RunStep(false, ms, [] {});
      break;
    }
    case kOtherProgram: {
      static constexpr Key kKeys[] = {Key::NumPad2, Key::NumPad3, Key::NumPad4,
                                      Key::NumPad5, Key::NumPad6, Key::NumPad8,
                                      Key::NumPad9, Key::NumPadPlus, Key::NumPadMinus,
                                      Key::NumPadMultiply, Key::NumPadDivide, Key::Tab};
      const KeyChord chord = ChordFor(kKeys[choose(12)]);
      const MouseOutside mouse = ChooseMouseOutside(choose, {0, 0, 1920, 1080});
      Act("in another program in front: " + ChordName(chord) + " and the wheel at " +
          mouse.Text());
      // The pilot turns to another program (as a change of view) ...
      if (!view_.empty()) RunStep(true, 0, [&] { ShowView(""); });
      if (Failed()) break;
      // ... and types and scrolls there: nothing of the simulator's changes.
      OtherInput(1, [&] {
        PressChord(chord);
        UseMouseOutside(mouse, loop.NowMs() + 1);
      });
      break;
    }
    case kSecondMonitor: {
      const MouseOutside mouse = ChooseMouseOutside(choose, {1920, 0, 3840, 1080});
      Act("the wheel on the second monitor at " + mouse.Text());
      OtherInput(0, [&] { UseMouseOutside(mouse, loop.NowMs()); });
      break;
    }
    case kScaledMonitor:
      ScaleMonitor(choose);
      break;
    case kSimulatorFolder: {
      const bool refuse = choose(2) == 0;
      Act(refuse ? "the simulator's folder refuses new files"
                 : "the simulator's folder takes new files again");
      RunStep(false, 100, [&] { rig.sim.files.RefuseNewFiles(FakeInstallation::kSim, refuse); });
      break;
    }
    case kTitledWindow:
      Act("a window titled like the simulator opens and stays open");
      titled_window_ = true;
      RunStep(false, 100, [&] { rig.OpenWindowTitledLikeTheSimulator(); });
      break;
    case kRestart:
      Act("the simulator restarted within a second");
      Restart();
      break;
    case kHeldFile:
    case kHeldFile2:
      HoldFile(choose);
      break;
    case kQuit: {
      // Rarely: each ends the flight.
      if (choose(6) != 0) break;
      const unsigned how = choose(3);
      if (how < 2) {
        Quit(how == 0);
      } else {
        ClosedFromMenu();
      }
      break;
    }
    case kLongLoad:
      // A minute or two of the simulator's time: rarely too.
      if (choose(4) == 0) LongLoad(choose);
      break;
    case kKinds:
      break;
  }
  return !Failed();
}

void SimulatedFlight::ScaleMonitor(const FlightChooser& choose) {
  ControllerRig& rig = *rig_;
  static constexpr int kScales[] = {100, 125, 150};
  const int scale = kScales[choose(3)];
  // A point of the simulator's window, which fills the main monitor, in physical pixels.
  const ScreenPoint at{static_cast<int>(choose(1920)), static_cast<int>(choose(1080))};
  static const char* const kGestures[] = {"a notch of the wheel", "a Shift+click",
                                          "a middle press and a move"};
  const unsigned gesture = choose(3);
  Act("the main monitor at " + std::to_string(scale) + " %, and " + kGestures[gesture] + " at " +
      std::to_string(at.x) + "," + std::to_string(at.y));
  rig.desktop.monitors.front() = {0, 0, 1920, 1080, scale};
  Settle();
  // Awake in a camera of the flown aircraft that the controller has loaded and may move, the
  // mouse at rest: whatever the scaling, the mouse acts wherever the cursor is over the window.
  const Aircraft& aircraft = aircraft_[flown_];
  const bool acts = rig.presses.Awake && Movable(aircraft, view_) &&
                    rig.tracked.AircraftTitle == aircraft.title &&
                    rig.tracked.CameraTitle == view_ && rig.cam.AdjustMode == 2 && Settled() &&
                    !middle_down_ && !left_down_;
  const std::size_t commands = rig.simulator.camera_commands.size();
  const int notches = rig.form.ausgabe_added;
  const std::size_t cursor_moves = rig.mouse.cursor_moves.size();
  RunStep(false, 100, [&] {
    const std::int64_t now = rig.loop.NowMs();
    rig.mouse.MoveTo(at.x, at.y, now);
    if (gesture == 0) {
      rig.mouse.Wheel(1, now + 1);
    } else if (gesture == 1) {
      rig.keyboard.held = {kKeyLeftShift};
      rig.mouse.Button(MouseMessage::LeftDown, now + 1);
      rig.mouse.Button(MouseMessage::LeftUp, now + 2);
    } else {
      // Held until the look has begun: the controller may be busy for a while (a tracker tick
      // waiting for the simulator), and a button let go before the look runs begins none.
      rig.mouse.Button(MouseMessage::MiddleDown, now + 1);
      rig.mouse.MoveTo(at.x + 5, at.y, now + 2);
      const std::int64_t until = now + 5000;
      while (rig.mouse.cursor_moves.size() == cursor_moves && rig.loop.NowMs() < until &&
             !rig.loop.QuitRequested()) {
        rig.loop.RunFor(10);
      }
      rig.mouse.Button(MouseMessage::MiddleUp, rig.loop.NowMs());
    }
  });
  if (!acts || Failed()) return;
  const std::string what = std::string(kGestures[gesture]) + " at " + std::to_string(at.x) +
                           "," + std::to_string(at.y) + " on a monitor at " +
                           std::to_string(scale) + " %";
  if (gesture == 0 && rig.form.ausgabe_added != notches + 1) {
    Fail(what + " was not taken for a stepped move");
  } else if (gesture == 1 && rig.simulator.camera_commands.size() != commands + 1) {
    Fail(what + " did not aim the view");
  } else if (gesture == 2 && (rig.mouse.cursor_moves.size() != cursor_moves + 1 ||
                              rig.mouse.cursor.x != 960 || rig.mouse.cursor.y != 540 ||
                              rig.simulator.camera_commands.size() == commands)) {
    Fail(what + " began no look from the window's centre");
  }
}

void SimulatedFlight::HoldFile(const FlightChooser& choose) {
  ControllerRig& rig = *rig_;
  std::vector<std::string> paths = {FakeInstallation::kCamerasCfg, kCatalogue, kViewTable, kLog};
  for (const Aircraft& aircraft : aircraft_) {
    if (!aircraft.catalogued) continue;
    for (const std::string& path : {aircraft.config, aircraft.sidecar}) {
      if (std::find(paths.begin(), paths.end(), path) == paths.end()) paths.push_back(path);
    }
  }
  paths.push_back("");  // the next scratch file written
  const std::string path = paths[choose(static_cast<unsigned>(paths.size()))];
  // Within the waits, or longer with reading shared (a scanner): the writes then fail for a
  // while, and what the controller holds stays in memory until they do not.
  static constexpr int kHolds[] = {50, 300, 1500, 3000};
  const int ms = kHolds[choose(4)];
  using Sharing = FakeFileSystem::Sharing;
  const Sharing sharing = ms > 1500 || choose(2) == 0 ? Sharing::Reading : Sharing::Nothing;
  const std::string what = std::string(sharing == Sharing::Reading ? " (reading shared)" : "") +
                           " for " + std::to_string(ms) + " ms";
  Act("another program holds " + (path.empty() ? "the next scratch file" : path) + what);
  holds_end_ms_ = std::max(holds_end_ms_, rig.loop.NowMs() + ms);
  RunStep(false, 100, [&] {
    if (path.empty()) {
      rig.sim.files.HoldNextCreated("TARVO", ms, sharing);
    } else {
      rig.sim.files.Hold(path, ms, sharing);
    }
  });
}

void SimulatedFlight::LongLoad(const FlightChooser& choose) {
  ControllerRig& rig = *rig_;
  const std::size_t index = choose(static_cast<unsigned>(aircraft_.size()));
  const std::vector<Camera> views = Views(aircraft_[index]);
  const std::string view = views[choose(static_cast<unsigned>(views.size()))].title;
  static constexpr int kLoadsMs[] = {70000, 150000};
  const int load_ms = kLoadsMs[choose(2)];
  // The simulator busy with every frame at the end of the load: no data answer either.
  const bool busy_at_the_end = choose(2) == 0;
  Act("aircraft " + aircraft_[index].title + " loaded for " + std::to_string(load_ms / 1000) +
      " s" + (busy_at_the_end ? ", its last seconds without data answers" : "") +
      ", then in view " + view);
  // The load's screen is no view of a camera: the simulator shows it as the map.
  RunStep(true, 0, [&] {
    FlyAircraft(index, kMap);
    rig.simulator.save_after_ms.reset();
    rig.loop.RunFor(load_ms - 5000);
    if (busy_at_the_end) rig.simulator.reply_after_polls.reset();
    rig.loop.RunFor(5000);
  });
  if (Failed()) return;
  // The flight shows: the simulator saves and answers again.
  RunStep(true, 0, [&] {
    rig.simulator.save_after_ms = 150;
    rig.simulator.reply_after_polls = 1;
    ShowView(view);
    const std::int64_t shown = rig.loop.NowMs();
    const Aircraft& aircraft = aircraft_[index];
    const auto loaded = [&] { return rig.tracked.AircraftTitle == aircraft.title; };
    while (!loaded() && rig.loop.NowMs() < shown + 5000) rig.loop.RunFor(50);
    if (rig.presses.Awake && aircraft.catalogued && !loaded()) {
      Fail("5 s after the flight showed, " + aircraft.title + " is still not loaded");
    }
  });
}

void SimulatedFlight::ClosedFromMenu() {
  Act("the simulator closes, and the next is closed from its menu before any flight");
  if (!Close()) return;
  // The next simulator starts a copy of the controller from its launch list and shows only
  // its menu; the pilot quits there.
  auto next = std::make_unique<ControllerRig>();
  next->sim.files = rig_->sim.files;
  next->sim.files.SetClock([&loop = next->loop] { return loop.NowMs(); });
  next->sim.files.ReleaseHolds();
  sim_process_ += 1;
  next->ShowMenu(sim_process_);
  next->program.parent_process_id = sim_process_;
  rig_ = std::move(next);
  ControllerRig& rig = *rig_;
  if (!rig.controller.FormLoad()) return Fail("the controller did not start beside the menu");
  rig.loop.RunFor(20000);
  if (rig.s.SimStarted) return Fail("the controller started without a flight shown");
  rig.CloseSimulator();
  const std::int64_t closed_at = rig.loop.NowMs();
  while (!rig.loop.QuitRequested() && rig.loop.NowMs() < closed_at + 15000) rig.loop.RunFor(100);
  if (!rig.loop.QuitRequested()) {
    return Fail("the controller still runs after its simulator was closed from its menu");
  }
  CheckNothingLeft();
}

void SimulatedFlight::Quit(bool session) {
  ControllerRig& rig = *rig_;
  Act(session ? "the Windows session ends" : "Quit");
  // A file held longer than the waits when the controller ends cannot take what it holds: the
  // pilot quits once any such hold would be over within them.
  while (rig.loop.NowMs() + 1000 < holds_end_ms_) rig.loop.RunFor(100);
  const Files before = ReadFiles();
  const std::set<std::size_t> flown = FlownAndHeld();
  Settle();
  RecordDeparture();
  session ? rig.controller.EndSession() : rig.controller.ClickQuit();
  rig.loop.RunFor(3000);
  closed_ = true;
  if (!rig.loop.QuitRequested()) Fail("the controller still runs after Quit");
  CheckFiles(before, flown);
  CheckRecords();
  CheckKeptPoses();
  CheckNothingLeft();
}

// Draws a point on the given monitor, a direction for the wheel and one of three gestures. The
// right and bottom edges are excluded: for 1920 to 3840 the point lies between 1920 and 3839.
SimulatedFlight::MouseOutside SimulatedFlight::ChooseMouseOutside(const FlightChooser& choose,
                                                                  const ScreenRect& monitor) {
  MouseOutside mouse;
  mouse.monitor = monitor;
  mouse.at = {monitor.left + static_cast<int>(choose(monitor.right - monitor.left)),
              monitor.top + static_cast<int>(choose(monitor.bottom - monitor.top))};
  mouse.notches = choose(2) == 0 ? 1 : -1;
  mouse.gesture = static_cast<int>(choose(3));
  return mouse;
}

std::string SimulatedFlight::MouseOutside::Text() const {
  // Indexed by the gesture number that `UseMouseOutside` acts on: 0 none, 1 the drag, 2 the click.
  // Both must change together.
  static const char* const kGestures[] = {"", ", a middle drag", ", a Shift+click"};
  return std::to_string(at.x) + "," + std::to_string(at.y) + kGestures[gesture];
}

// Sends the events one millisecond apart: the move at `from_ms`, the notch 1 ms later, then the
// gesture, so they reach the controller in this order.
void SimulatedFlight::UseMouseOutside(const MouseOutside& mouse, std::int64_t from_ms) {
  ControllerRig& rig = *rig_;
  std::int64_t now = from_ms;
  rig.mouse.MoveTo(mouse.at.x, mouse.at.y, now);
  rig.mouse.Wheel(mouse.notches, ++now);
  if (mouse.gesture == 1) {
    // A drag to the point across the monitor's middle.
    const ScreenRect& m = mouse.monitor;
    rig.mouse.Button(MouseMessage::MiddleDown, ++now);
    // Mirrors the point through the monitor's centre: on the second monitor, x = 2000 becomes 1920
    // + 3840 - 2000 = 3760.
    rig.mouse.MoveTo(m.left + m.right - mouse.at.x, m.top + m.bottom - mouse.at.y, ++now);
    rig.mouse.Button(MouseMessage::MiddleUp, ++now);
  } else if (mouse.gesture == 2) {
    // Stays held while the loop runs, so the controller finds Shift down when it handles the
    // click; `OtherInput` clears it afterwards.
    rig.keyboard.held = {kKeyLeftShift};
    rig.mouse.Button(MouseMessage::LeftDown, ++now);
    rig.mouse.Button(MouseMessage::LeftUp, ++now);
  }
}

void SimulatedFlight::OtherInput(std::size_t keys, const std::function<void()>& input) {
  ControllerRig& rig = *rig_;
  // The buttons the pilot held in the simulator are let go there first.
  if (middle_down_) rig.mouse.Button(MouseMessage::MiddleUp, rig.loop.NowMs());
  if (left_down_) rig.mouse.Button(MouseMessage::LeftUp, rig.loop.NowMs());
  middle_down_ = left_down_ = false;
  rig.loop.RunFor(20);
  Settle();
  rig.keyboard.held.clear();
  const Files before = ReadFiles();
  const std::size_t commands = rig.simulator.camera_commands.size();
  const std::size_t sounds = rig.program.played.size();
  const std::size_t to_others = rig.messages.keys_to_others.size();
  const bool awake = rig.presses.Awake;
  const double rate = rig.cam.MoveRate;
  const std::size_t cursor_moves = rig.mouse.cursor_moves.size();
  const std::string& flown_title = aircraft_[flown_].title;
  const bool loaded_before = rig.tracked.AircraftTitle == flown_title;
  const std::set<std::size_t> unstored = WithUnstoredPoses();
  input();
  rig.loop.RunFor(500);
  rig.keyboard.held.clear();
  // A load that waited for a late snapshot and came meanwhile may rewrite the flown aircraft's
  // files, send its camera the stored pose and take the stored move rate; the input itself
  // changes nothing.
  const bool loaded_meanwhile = !loaded_before && rig.tracked.AircraftTitle == flown_title;
  CheckFiles(before, loaded_meanwhile ? FlownAndHeld() : unstored);
  if (!loaded_meanwhile && rig.simulator.camera_commands.size() != commands) {
    Fail(std::to_string(rig.simulator.camera_commands.size() - commands) +
         " camera commands from input that is not the simulator's");
  } else if (rig.program.played.size() != sounds) {
    Fail("a sound from input that is not the simulator's: " + rig.program.played.back());
  } else if (rig.presses.Awake != awake || (!loaded_meanwhile && rig.cam.MoveRate != rate)) {
    Fail("the sleep state or the move rate changed by input that is not the simulator's");
  } else if (rig.mouse.cursor_moves.size() != cursor_moves) {
    Fail("the cursor was moved by input that is not the simulator's");
  } else if (rig.messages.keys_to_others.size() != to_others + keys) {
    Fail("a key pressed in another program did not reach it");
  }
  CheckZoomSave();
  CheckThread();
}

void SimulatedFlight::Restart() {
  ControllerRig& old = *rig_;
  old.keyboard.held.clear();
  // The buttons the pilot holds are let go first: the new copy knows nothing of them.
  if (middle_down_) old.mouse.Button(MouseMessage::MiddleUp, old.loop.NowMs());
  if (left_down_) old.mouse.Button(MouseMessage::LeftUp, old.loop.NowMs());
  middle_down_ = left_down_ = false;
  old.loop.RunFor(20);
  const Files before = ReadFiles();
  const std::set<std::size_t> flown = FlownAndHeld();
  Settle();
  RecordDeparture();
  old.CloseSimulator();
  if (titled_window_) old.OpenWindowTitledLikeTheSimulator();
  old.loop.RunFor(800);
  const std::int64_t restarted_at = old.loop.NowMs();
  sim_process_ += 1;
  ShowView(view_);
  old.simulator.running = true;
  std::int64_t began_ending_at = -1;
  while (!old.loop.QuitRequested() && old.loop.NowMs() < restarted_at + 15000) {
    old.loop.RunFor(10);
    if (began_ending_at < 0 && old.program.began_ending) began_ending_at = old.loop.NowMs();
  }
  if (!old.loop.QuitRequested()) {
    Fail("the controller of the first simulator still runs after the simulator was restarted");
    return;
  }
  CheckFiles(before, flown);
  CheckRecords();
  CheckZoomSave();
  CheckKeptPoses();
  CheckNothingLeft();
  if (Failed()) return;

  // The new simulator starts a new copy, which finds the first one running, then ending.
  auto next = std::make_unique<ControllerRig>();
  next->sim.files = old.sim.files;
  next->desktop.monitors = old.desktop.monitors;
  next->desktop.dpi_aware = old.desktop.dpi_aware;
  // The files go on on the new rig's clock; what other programs held has been let go in the
  // seconds of the restart.
  next->sim.files.SetClock([&loop = next->loop] { return loop.NowMs(); });
  next->sim.files.ReleaseHolds();
  holds_end_ms_ = 0;
  next->simulator.save_after_ms = old.simulator.save_after_ms;
  next->simulator.reply_after_ms = old.simulator.reply_after_ms;
  const std::int64_t running_for = began_ending_at - restarted_at;
  const std::int64_t ending_for = old.loop.NowMs() - restarted_at;
  FakeEventLoop& loop = next->loop;
  next->program.another_copy_running_now = [&loop, running_for] {
    return loop.NowMs() < running_for;
  };
  next->program.another_copy_ending_now = [&loop, ending_for] {
    return loop.NowMs() < ending_for;
  };
  rig_ = std::move(next);
  sounds_seen_ = 0;
  zoom_saves_.clear();
  rig_->simulator.aircraft_title = aircraft_[flown_].title;
  SetZooms();
  if (const auto camera = FindCamera(aircraft_[flown_], last_camera_)) {
    rig_->simulator.current_camera_id = camera->guid;
  }
  ShowView(view_);
  const Files before_start = ReadFiles();
  if (!rig_->controller.FormLoad()) {
    Fail("the new copy of the controller quit beside the ending one");
    return;
  }
  if (rig_->loop.NowMs() < std::min<std::int64_t>(ending_for, kOtherCopyWaitMs)) {
    Fail("the new copy of the controller ran while the first one was still ending");
  }
  while (!rig_->s.SimStarted && !rig_->loop.QuitRequested() && rig_->loop.NowMs() < 40000) {
    rig_->loop.RunFor(100);
  }
  if (!rig_->s.SimStarted) {
    Fail("the new copy of the controller did not start beside the new simulator");
    return;
  }
  // Its start-up scan catalogues anew: the aircraft installed during the first session too, and
  // none whose file it cannot rewrite, with those after it in its root.
  const std::vector<std::string> catalogue = rig_->Lines(kCatalogue);
  for (Aircraft& aircraft : aircraft_) {
    aircraft.catalogued = false;
    for (std::size_t i = 0; i + 1 < catalogue.size(); i += 2) {
      if (catalogue[i] == aircraft.title) aircraft.catalogued = true;
    }
  }
  rig_->loop.longest_sleep_ms = 0;  // the waits at the program's start come before the hook
  rig_->loop.RunFor(250);
  Settle();
  CheckFiles(before_start, {flown_});
  CheckRecords();
  CheckLoad(0);
  CheckThread();
}

// Closes the simulator, gives the controller 15 seconds to quit and makes the final checks.
// Returns whether the whole flight passed; a second call, or one after a failure, changes nothing
// and reports the same result.
bool SimulatedFlight::Close() {
  if (closed_ || Failed()) return !Failed();
  Act("the simulator closes");
  // As in `Restart`, the disk and the aircraft are noted before `Settle`, and the pose after it.
  const Files before = ReadFiles();
  const std::set<std::size_t> flown = FlownAndHeld();
  Settle();
  RecordDeparture();
  rig_->CloseSimulator();
  // A window titled like the simulator stays open after it: the controller ends all the same.
  if (titled_window_) rig_->OpenWindowTitledLikeTheSimulator();
  rig_->loop.RunFor(15000);
  closed_ = true;
  if (!rig_->loop.QuitRequested()) Fail("the controller still runs after the simulator closed");
  CheckFiles(before, flown);
  CheckRecords();
  CheckZoomSave();
  CheckKeptPoses();
  CheckNothingLeft();
  return !Failed();
}

// Looks through the whole disk, not just the working folder, for the catalogue, the view table,
// flight snapshots and scratch files. The two log files may stay.
void SimulatedFlight::CheckNothingLeft() {
  for (const auto& [key, state] : ReadFiles()) {
    const std::string name = Name(key);
    if (name == "PFADE.TMP" || name == "SICHTEN_ORG.TMP" || StartsWith(name, "AIRCRAFTX") ||
        StartsWith(name, "TARVO")) {
      Fail("left behind when the controller ended: " + key);
    }
  }
}

bool SimulatedFlight::Settled() const {
  return !rig_->presses.ControllerBusy && !rig_->gestures.PendingMouseAction;
}

// Runs the loop in steps of 10 ms until the controller is idle, for at most 30 seconds of its
// time. Running out of time is no failure here: the checks that follow judge the state as it is.
void SimulatedFlight::Settle() {
  FakeEventLoop& loop = rig_->loop;
  const std::int64_t limit = loop.NowMs() + 30000;
  while (!loop.QuitRequested() && loop.NowMs() < limit && !Settled()) {
    loop.RunFor(10);
  }
}

void SimulatedFlight::RunStep(bool changes_view, int ms, const std::function<void()>& action) {
  ControllerRig& rig = *rig_;
  rig.keyboard.held.clear();
  const Files before = ReadFiles();
  std::set<std::size_t> flown = FlownAndHeld();
  const bool awake_before = rig.presses.Awake;
  if (changes_view) {
    Settle();
    RecordDeparture();
  }
  const std::size_t commands_before = rig.simulator.camera_commands.size();
  action();
  if (changes_view) {
    rig.loop.RunFor(250);  // the tracker's next tick has begun
    Settle();
  } else {
    rig.loop.RunFor(ms);
  }
  flown.insert(flown_);
  CheckFiles(before, flown);
  CheckRecords();
  if (changes_view) CheckLoad(commands_before);
  CheckCommands(commands_before, awake_before);
  CheckZoomSave();
  CheckThread();
}

std::set<std::size_t> SimulatedFlight::FlownAndHeld() const {
  // The controller may not have seen the pilot leave the aircraft whose camera it holds yet
  // (asleep, or waiting for the simulator): it stores that camera's pose when it does.
  std::set<std::size_t> aircraft = WithUnstoredPoses();
  aircraft.insert(flown_);
  for (std::size_t i = 0; i < aircraft_.size(); ++i) {
    if (aircraft_[i].title == rig_->tracked.AircraftTitle) aircraft.insert(i);
  }
  return aircraft;
}

std::set<std::size_t> SimulatedFlight::WithUnstoredPoses() const {
  // Poses a sidecar could not store before are stored with any later save.
  std::set<std::size_t> aircraft;
  for (std::size_t i = 0; i < aircraft_.size(); ++i) {
    for (const TrackerValues::UnstoredPose& pose : rig_->tracked.UnstoredPoses) {
      if (FakePathKey(pose.sidecar) == FakePathKey(aircraft_[i].sidecar)) aircraft.insert(i);
    }
  }
  return aircraft;
}

// Notes the pose that the controller is expected to store for the camera being left, and to send
// when the pilot returns to it. Call it when the controller is settled and before the view
// changes.
void SimulatedFlight::RecordDeparture() {
  const TrackerValues& tracked = rig_->tracked;
  const Aircraft& aircraft = aircraft_[flown_];
  // Only a camera whose pose the controller holds now is left with it.
  if (!Movable(aircraft, last_camera_) || tracked.AircraftTitle != aircraft.title ||
      tracked.PoseOwner != last_camera_) {
    return;
  }
  const std::pair<std::string, std::string> key{aircraft.sidecar, last_camera_};
  FileAttributes attributes;
  if (rig_->sim.files.GetAttributes(aircraft.sidecar, attributes) != FsError::Ok ||
      attributes.read_only) {
    // Without an entry, `CheckLoad` and `CheckKeptPoses` expect nothing of this camera until a
    // later departure records a pose again.
    left_with_.erase(key);  // it cannot be kept: its file cannot be written
    return;
  }
  const CameraPose& p = rig_->cam.pose;
  // The order is that of a sidecar record and of the pose `CheckLoad` builds from a command:
  // position, then pitch, bank, heading. It must be the same in all three places.
  left_with_[key] = {Rounded(p.x), Rounded(p.y), Rounded(p.z),
                     Rounded(p.pitch), Rounded(p.bank), Rounded(p.heading)};
}

void SimulatedFlight::ForgetPendingStore(const std::string& path) {
  // Asleep, the controller stores the pose of a camera the pilot has left only when it wakes;
  // a sidecar made read-only before then may not get it, and writable again before then does.
  // So do the poses it could not store before (another program held the file).
  const TrackerValues& tracked = rig_->tracked;
  for (const TrackerValues::UnstoredPose& pose : tracked.UnstoredPoses) {
    if (FakePathKey(pose.sidecar) == FakePathKey(path)) left_with_.erase({path, pose.title});
  }
  if (tracked.PoseOwner.empty() ||
      (tracked.AircraftTitle == aircraft_[flown_].title && tracked.PoseOwner == view_)) {
    return;
  }
  for (const Aircraft& aircraft : aircraft_) {
    if (aircraft.title == tracked.AircraftTitle && aircraft.sidecar == path) {
      left_with_.erase({path, tracked.PoseOwner});
    }
  }
}

// A picture of the whole disk: content and read-only attribute by path key.
SimulatedFlight::Files SimulatedFlight::ReadFiles() const {
  Files files;
  rig_->sim.files.ForEachFile(
      [&](const std::string& key, const std::string& content, const FileAttributes& attributes) {
        // The hint saves searching when the files come in key order; in another order the result
        // would be the same.
        files.emplace_hint(files.end(), key, FileState{content, attributes.read_only});
      });
  return files;
}

void SimulatedFlight::CheckFiles(const Files& before, const std::set<std::size_t>& flown) {
  const Files after = ReadFiles();
  const std::string working_folder = FakePathKey(FakeInstallation::kWork);
  const auto allowed = [&](const std::string& key) {
    const std::string name = Name(key);
    // The controller's own files, all in its working folder (not in the other installation's
    // within it), and scratch files that are gone once a rewrite ends. Nothing in the
    // simulator's folder.
    if (StartsWith(name, "TARVO")) return true;
    if (key.substr(0, key.rfind('\\')) == working_folder &&
        (name == "PFADE.TMP" || name == "SICHTEN_ORG.TMP" || StartsWith(name, "AIRCRAFTX") ||
         name == "GONDIVAR.LOG" || name == "GONDIVAR.OLD.LOG")) {
      return true;
    }
    for (const std::size_t i : flown) {
      const Aircraft& aircraft = aircraft_[i];
      if (!aircraft.catalogued) continue;
      const std::string config = FakePathKey(aircraft.config);
      if (key == config || key == config + ".BAK" || key == FakePathKey(aircraft.sidecar)) {
        return true;
      }
    }
    return false;
  };
  std::set<std::string> keys;
  for (const auto& [key, state] : before) keys.insert(key);
  for (const auto& [key, state] : after) keys.insert(key);
  for (const std::string& key : keys) {
    const auto was = before.find(key);
    const auto is = after.find(key);
    const bool same = was != before.end() && is != after.end() &&
                      was->second.content == is->second.content &&
                      was->second.read_only == is->second.read_only;
    // A file in UTF-16 LE stays so, with the characters that the code page cannot hold.
    const std::string notes = Utf16Le(kBellNotes).substr(2);
    if (was != before.end() && is != after.end() && StartsWith(was->second.content, "\xFF\xFE") &&
        (!StartsWith(is->second.content, "\xFF\xFE") ||
         (Contains(was->second.content, notes) && !Contains(is->second.content, notes)))) {
      Fail("a UTF-16 file lost its form: " + key);
      return;
    }
    if (same || allowed(key)) continue;
    Fail("a file changed that is not the flown aircraft's: " + key + "\nwas:\n" +
         (was == before.end() ? "(none)" : was->second.content) + "\nis:\n" +
         (is == after.end() ? "(none)" : is->second.content));
    return;
  }
}

// Checks that the sidecars keep the same titles in the same order. A sidecar met for the first
// time sets what is expected from then on; the numbers in the records are the business of
// `CheckLoad` and `CheckKeptPoses`.
void SimulatedFlight::CheckRecords() {
  for (const Aircraft& aircraft : aircraft_) {
    if (!aircraft.catalogued) continue;
    const auto content = rig_->sim.files.Content(aircraft.sidecar);
    const auto known = records_.find(aircraft.sidecar);
    if (!content) {
      if (known != records_.end()) Fail("the sidecar file has gone: " + aircraft.sidecar);
      continue;
    }
    std::vector<std::string> titles;
    for (const std::string& line : SplitLines(*content)) {
      // Trimmed because a record may have blanks around its title; the first field exists even in
      // a line without a semicolon.
      if (!line.empty()) titles.push_back(Trim(Fields(line)[0]));
    }
    if (known == records_.end()) {
      // A new sidecar: each camera's pose starts at zero.
      records_[aircraft.sidecar] = titles;
      for (const std::string& title : titles) {
        // The empty braces are six zeros. Cameras that may not be moved get no entry, as no pose
        // of theirs is sent or stored.
        if (Movable(aircraft, title)) left_with_[{aircraft.sidecar, title}] = {};
      }
    } else if (known->second != titles) {
      // A camera added after the sidecar was made gets its record at the end, once.
      std::vector<std::string> grown = known->second;
      // The one growth allowed: the old titles unchanged, then the added camera. If the sidecar
      // was made after the camera was added, its title is already among the known ones and this
      // does not apply.
      grown.push_back(kAddedTitle);
      const bool added = added_.count(aircraft.config) &&
                         std::find(known->second.begin(), known->second.end(), kAddedTitle) ==
                             known->second.end();
      if (added && grown == titles) {
        known->second = titles;
      } else {
        Fail("the records of " + aircraft.sidecar + " changed:\n" + *content);
      }
    }
  }
}

void SimulatedFlight::CheckLoad(std::size_t commands_before) {
  const auto& commands = rig_->simulator.camera_commands;
  const Aircraft& aircraft = aircraft_[flown_];
  const PressValues& presses = rig_->presses;
  const TrackerValues& tracked = rig_->tracked;
  // The keys are the controller's while the simulator is in front, and another program's while
  // that program is: once the simulator is back, they work again.
  const FakeWindowMessages& messages = rig_->messages;
  const bool in_front = !view_.empty();
  const KeyChord sleep = ChordFor(Key::Tab);
  const KeyChord turn = ChordFor(Key::NumPad4);
  const KeyChord zoom = ChordFor(Key::NumPadMultiply);
  const auto held = [&](const KeyChord& chord) {
    return messages.Registered(chord.modifiers, chord.key);
  };
  if (held(sleep) != in_front || held(turn) != (in_front && presses.Awake) ||
      held(zoom) != (in_front && presses.Awake)) {
    Fail(std::string(in_front ? "the simulator" : "another program") +
         " in front, and the controller " + (presses.Awake ? "awake" : "asleep") + ": " +
         ChordName(sleep) + ", " + ChordName(turn) + " and " + ChordName(zoom) + " are held " +
         (held(sleep) ? "yes " : "no ") + (held(turn) ? "yes " : "no ") +
         (held(zoom) ? "yes" : "no"));
    return;
  }
  // Awake in a camera that may be moved, of an aircraft the controller has loaded: the keys
  // and the mouse move it.
  if (presses.Awake && Movable(aircraft, view_) && tracked.AircraftTitle == aircraft.title &&
      rig_->cam.AdjustMode != 2) {
    Fail("awake in " + aircraft.title + ", " + view_ + ", and the keys do not move it");
    return;
  }
  if (commands.size() == commands_before) return;
  if (!Movable(aircraft, view_) || tracked.AircraftTitle != aircraft.title || tracked.CameraTitle != view_) {
    return;
  }
  const auto left_with = left_with_.find({aircraft.sidecar, view_});
  if (left_with == left_with_.end()) return;
  const auto& c = commands.back();
  const Pose sent = {c.x, c.y, c.z, c.pitch, c.bank, c.heading};
  for (std::size_t i = 0; i < sent.size(); ++i) {
    if (!Near(sent[i], left_with->second[i])) {
      Fail("back in " + aircraft.title + ", " + view_ + ": sent " + Text(sent) +
           ", left with " + Text(left_with->second));
      return;
    }
  }
}

void SimulatedFlight::CheckCommands(std::size_t commands_before, bool awake_before) {
  const std::size_t sent = rig_->simulator.camera_commands.size() - commands_before;
  if (sent == 0) return;
  if (!awake_before && !rig_->presses.Awake) {
    Fail(std::to_string(sent) + " camera commands while asleep");
  } else if (FindCamera(aircraft_[flown_], view_) && !Movable(aircraft_[flown_], view_)) {
    Fail(std::to_string(sent) + " camera commands while " + aircraft_[flown_].title + ", " +
         view_ + " is shown, which may not be moved");
  }
}

void SimulatedFlight::CheckZoomSave() {
  const auto& played = rig_->program.played;
  for (; sounds_seen_ < played.size(); ++sounds_seen_) {
    if (played[sounds_seen_] != kSaveSound) continue;
    if (zoom_saves_.empty()) {
      Fail("save.wav without a press of NumPad *");
      return;
    }
    const PendingZoomSave save = zoom_saves_.front();
    zoom_saves_.erase(zoom_saves_.begin());
    if (save.config.empty()) {
      Fail("save.wav for an aircraft whose files are unknown");
      return;
    }
    FileText text;
    if (ReadFileText(rig_->sim.files, save.config, text) != FsError::Ok) {
      Fail("save.wav, but " + save.config + " cannot be read");
      return;
    }
    const std::vector<std::string> lines = SplitLines(text.text());
    // The zoom each camera of the aircraft's own file has there now.
    std::map<std::string, std::string> written;
    std::string guid;
    for (const std::string& line : lines) {
      if (line.find('[') != std::string::npos) guid.clear();
      const auto brace = line.find('{');
      if (ContainsUpper(line, "GUID") && brace != std::string::npos) guid = line.substr(brace);
      if (!guid.empty() && ContainsUpper(line, "INITIALZOOM")) written[guid] = line;
    }
    const bool holds_one = std::any_of(
        save.acceptable.begin(), save.acceptable.end(), [&](const auto& zooms) {
          for (const auto& [id, zoom] : zooms) {
            const auto line = written.find(id);
            if (line != written.end() && line->second != "InitialZoom=" + zoom) return false;
          }
          return true;
        });
    if (!holds_one) Fail("save.wav, but " + save.config + " holds another zoom:\n" +
                         JoinLines(lines));
  }
  // A press whose save is over without the sound saved nothing; it waits no more.
  if (!rig_->presses.ControllerBusy) zoom_saves_.clear();
}

void SimulatedFlight::CheckThread() {
  // The fake loop keeps the longest sleep since the last reset, which the start and a restart
  // make. A sleep of exactly 200 ms is allowed.
  if (rig_->loop.longest_sleep_ms > kLongestKeyWaitMs) {
    Fail("the thread let no message through for " + std::to_string(rig_->loop.longest_sleep_ms) +
         " ms");
  }
}

// Checks, once the controller has ended, that each pose the model still expects is in its sidecar
// to six places.
void SimulatedFlight::CheckKeptPoses() {
  for (const auto& [key, pose] : left_with_) {
    const auto& [sidecar, title] = key;
    const auto content = rig_->sim.files.Content(sidecar);
    std::optional<Pose> kept;
    for (const std::string& line : content ? SplitLines(*content) : std::vector<std::string>{}) {
      const std::vector<std::string> fields = Fields(line);
      // A pose needs the title and six numbers; shorter lines are passed over, and a title that
      // has only such lines counts as having no record.
      if (fields.size() < 7 || Trim(fields[0]) != title) continue;
      Pose record;
      for (std::size_t i = 0; i < record.size(); ++i) {
        // Shifted by one because field 0 is the title. Text that is no number reads as 0.
        record[i] = std::strtof(fields[i + 1].c_str(), nullptr);
      }
      kept = record;
    }
    if (!kept) {
      Fail("no record of " + title + " in " + sidecar);
      return;
    }
    for (std::size_t i = 0; i < pose.size(); ++i) {
      if (!Near((*kept)[i], pose[i])) {
        Fail(sidecar + " keeps " + title + " at " + Text(*kept) + ", left with " + Text(pose));
        return;
      }
    }
  }
}

}  // namespace gv
