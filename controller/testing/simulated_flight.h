#pragma once
// A pilot's flight with the controller on the fake backend: one action of the pilot's after
// another (keypad keys, the wheel at each edge and in the middle, mouse look, Shift and Ctrl
// clicks, views, aircraft, one of them missing from the catalogue, sleep and wake, zoom saves,
// the simulator's zoom, late and missing snapshots, files made read-only, another program in
// front with keys and the wheel there, the cursor on a second monitor, the simulator's folder
// made unwritable, a window titled like the simulator left open, the simulator restarted within
// a second, another program holding one of the pilot's or the controller's files for a moment,
// a monitor at 125 % and 150 % with a controller aware of the scaling or not, a long load, the
// simulator closing, also from its menu before any flight, Quit mid-flight, the end of the
// Windows session), sometimes with keys of the pilot's own in place of the keypad's (and the
// replaced keypad keys pressed, which reach the simulator), and after each action the checks
// of what must hold whatever the pilot does:
// - no file changes but the controller's own and the files of the aircraft flown, and a sidecar
//   file never loses a record and gains one only for a camera added to the aircraft's file
//   after it was made (the hangar has a repaint pasted after [General], a camera title with
//   " - ", an aircraft file in UTF-16 LE, and the pilot adds a camera to an aircraft's file
//   during the flight); a file in UTF-16 LE stays so, with the characters that the code page
//   cannot hold;
// - a camera comes back with the pose it had when the pilot left it (to six places), across
//   views, aircraft and sleep, and its file holds that pose when the flight is over;
// - no camera command while asleep, and none while a camera that may not be moved is shown;
// - keys, the wheel and clicks in another program in front, or on the second monitor, change
//   no file of the pilot's, send no camera command, play no sound and change neither the sleep
//   state nor the move rate; every key pressed in another program reaches it;
// - the keys are held exactly while the simulator is in front: they work again once it is;
// - the mouse acts wherever the cursor is over the simulator's window, whatever the monitor's
//   scaling: a notch is taken for a stepped move, a Shift+click aims, a look begins from the
//   window's centre;
// - save.wav plays only when the aircraft's file holds the zoom the simulator had at the press;
// - the thread never blocks longer than the keypad's own waits;
// - after a load of any length the keys act in the flown aircraft within five seconds of the
//   flight showing;
// - nothing is written into the simulator's folder;
// - once the controller has ended, none of its own files is left, and it ends after the
//   simulator whatever other windows are titled like it, also after one closed from its menu.
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "hotkey_table.h"
#include "ports/desktop.h"

namespace gv {

struct ControllerRig;

// Picks one of `count` choices, 0 to count - 1: from a seeded generator, or from a fuzzer's bytes.
using FlightChooser = std::function<unsigned(unsigned count)>;

class SimulatedFlight {
 public:
  // The controller starts beside the simulator; `choose` picks how (asleep or not, which
  // aircraft, whether one is installed after the start).
  explicit SimulatedFlight(const FlightChooser& choose);
  ~SimulatedFlight();

  // One action of the pilot's, chosen by `choose`, and the checks after it. False once a check
  // has failed.
  bool Step(const FlightChooser& choose);
  // The simulator closes, the controller ends, and the last checks run. False when one failed.
  bool Close();

  bool Failed() const { return !failure_.empty(); }
  // What failed, and the fake file system when it matters.
  const std::string& Failure() const { return failure_; }
  // The actions so far, one a line.
  std::string Log() const;

  // The six values of a pose in the order of a camera command: x, y, z, pitch, bank, heading.
  using Pose = std::array<float, 6>;

 private:
  struct Camera {
    std::string title;
    std::string guid;
    bool movable;
  };
  struct Aircraft {
    std::string title;
    std::string config;   // its configuration file
    std::string sidecar;  // that file's sidecar
    std::vector<Camera> cameras;  // its own; the cameras of cameras.cfg come first
    bool catalogued;
  };
  struct FileState {
    std::string content;
    bool read_only;
  };
  using Files = std::map<std::string, FileState>;  // by upper-cased path

  void Act(const std::string& what);
  // The chord the pilot presses for the action whose default key is `key` (of the keypad, or
  // Tab): the pilot's own, or the default.
  KeyChord ChordFor(Key key) const;
  // A press of `chord` now, its modifier keys held while it is handled.
  void PressChord(const KeyChord& chord);
  void Fail(const std::string& what);
  std::vector<Camera> Views(const Aircraft& aircraft) const;
  std::optional<Camera> FindCamera(const Aircraft& aircraft, const std::string& title) const;
  bool Movable(const Aircraft& aircraft, const std::string& view) const;
  void ShowView(const std::string& view);
  void FlyAircraft(std::size_t index, const std::string& view);
  void SetZooms();
  // Input that is not the simulator's (another program's in front, the cursor on the second
  // monitor), `keys` of its presses meant for another program: after it, checks that nothing
  // of the pilot's files or of the camera changed and that every key went on.
  void OtherInput(std::size_t keys, const std::function<void()>& input);
  // The mouse where the simulator does not take it: the cursor to a point of `monitor`, a notch
  // of the wheel there, and a gesture (1: a middle drag, 2: a Shift+click).
  struct MouseOutside {
    ScreenRect monitor;
    ScreenPoint at;
    int notches = 1;
    int gesture = 0;
    std::string Text() const;
  };
  static MouseOutside ChooseMouseOutside(const FlightChooser& choose, const ScreenRect& monitor);
  void UseMouseOutside(const MouseOutside& mouse, std::int64_t from_ms);
  // The simulator closes and a new one starts within a second: the controller of the first
  // ends, and a new copy starts beside the new simulator.
  void Restart();
  // Another program (a virus scanner, the indexer, a sync tool) holds a file for a moment.
  void HoldFile(const FlightChooser& choose);
  // The main monitor, which the simulator's window fills, goes to 100, 125 or 150 % (the pilot
  // changes the display's scaling, docks the laptop), and the mouse is used over the window.
  void ScaleMonitor(const FlightChooser& choose);
  // The pilot quits the controller (or the Windows session ends) while the simulator flies:
  // the flight is over, with every pose kept.
  void Quit(bool session);
  // The pilot picks another aircraft and the simulator loads it for a minute or more, saving no
  // flight snapshot and showing no view meanwhile: once the flight shows, the keys act in it
  // within seconds.
  void LongLoad(const FlightChooser& choose);
  // The simulator closes, and the next one the pilot starts is closed from its menu before any
  // flight: the controller it started ends with it.
  void ClosedFromMenu();

  // Whether the controller is idle: no tracker tick, save or recorded mouse action under way.
  bool Settled() const;
  // Lets the controller finish what it is doing.
  void Settle();
  // Runs `action` and then the controller for `ms` (settled when `ms` is 0), with the checks
  // around it. A change of view, aircraft or sleep comes with the controller settled: the pose
  // it holds then is the one the pilot leaves.
  void RunStep(bool changes_view, int ms, const std::function<void()>& action);
  // The aircraft the simulator flies, the one whose camera the controller holds, and those
  // whose sidecar has not stored a pose the controller holds.
  std::set<std::size_t> FlownAndHeld() const;
  std::set<std::size_t> WithUnstoredPoses() const;
  void RecordDeparture();
  // A sidecar whose write protection changes while the controller still holds the pose of a
  // camera the pilot has left (asleep, or not stored yet): that pose is not known to be kept.
  void ForgetPendingStore(const std::string& path);
  Files ReadFiles() const;
  void CheckFiles(const Files& before, const std::set<std::size_t>& flown);
  void CheckRecords();
  void CheckLoad(std::size_t commands_before);
  void CheckCommands(std::size_t commands_before, bool awake_before);
  void CheckZoomSave();
  void CheckThread();
  void CheckKeptPoses();
  // Once the controller has ended: none of its working files is left.
  void CheckNothingLeft();

  std::unique_ptr<ControllerRig> rig_;
  KeyAssignment keys_ = DefaultKeys();  // the keys each action is on in this flight
  std::vector<Aircraft> aircraft_;
  std::size_t flown_ = 0;    // the aircraft the simulator flies
  std::string view_;         // its view in front: a camera, "Map", or "" (another program)
  std::string last_camera_;  // the camera shown last, which the pose keys still move in Map
  bool middle_down_ = false;  // the mouse buttons the pilot holds
  bool left_down_ = false;
  std::uint32_t sim_process_ = 0;  // the simulator's process
  bool titled_window_ = false;     // a window of another program titled like the simulator
  std::int64_t holds_end_ms_ = 0;  // when the last file another program holds is let go
  // The pose each camera (aircraft's sidecar, title) had when the pilot left it, where known.
  std::map<std::pair<std::string, std::string>, Pose> left_with_;
  std::map<std::string, std::vector<std::string>> records_;  // each sidecar's record titles
  std::set<std::string> added_;  // the configuration files a camera was added to
  // A zoom save waiting for its sound: the aircraft's file ("" when the controller cannot know
  // it), and the zoom of each camera (Guid, zoom) at the press and at every change of zoom
  // since, any of which the simulator's answer may hold.
  struct PendingZoomSave {
    std::string config;
    std::vector<std::vector<std::pair<std::string, std::string>>> acceptable;
  };
  std::vector<PendingZoomSave> zoom_saves_;
  std::size_t sounds_seen_ = 0;
  std::map<std::string, std::string> zooms_;  // the simulator's zoom of each camera, by Guid
  std::vector<std::string> log_;
  std::string failure_;
  bool closed_ = false;
};

}  // namespace gv
