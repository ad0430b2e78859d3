// The multiply key: the simulator's current zoom of each camera becomes the camera's
// InitialZoom in the aircraft's configuration file.
#include <string>
#include <vector>

#include "simenv/camera_files.h"
#include "controller.h"
#include "simenv/safe_rewrite.h"
#include "simenv/text_lines.h"

namespace gv {
namespace {

constexpr char kSoundSave[] = "\\save.wav";
constexpr int kSnapshotReadDelayMs = 200;
constexpr int kAfterSaveMs = 500;

}  // namespace

std::intptr_t Controller::SaveZoom(const WindowMessage& message) {
  const HotkeyRow& key = RowOf(KeyAction::ZoomSave);
  if (!hotkeys_.IsHotkeyOf(key, message) || !s_.HandlersReady) {
    return hotkeys_.HandOn(key, message);
  }
  // Holding the key gives one save: the repeats that queued up are dropped.
  hotkeys_.DropQueued(key);
  if (!sim_.InFront()) {
    FollowForeground();
    return 0;
  }
  // A press while the controller is busy is carried out when the work in hand ends; one such
  // press is as good as several.
  if (s_.ControllerBusy) {
    s_.ZoomSavePending = true;
    return 0;
  }
  RunZoomSave();
  return 0;
}

void Controller::RunZoomSave() {
  // Before the tracker has seen an aircraft there is no file to write the zoom into.
  if (tracker_.AircraftFile().empty()) {
    CarryOutWaitingPresses();
    return;
  }
  s_.ControllerBusy = true;
  const bool restart_tracker = p_.loop.TimerRunning(kTimerAircraft);
  p_.loop.StopTimer(kTimerAircraft);

  bool saved = false;
  const auto snapshot = tracker_.TakeFlightSnapshot();
  if (snapshot && Wait(kSnapshotReadDelayMs)) {
    saved = ApplyZoomLines(*snapshot);
    tracker_.DeleteSnapshot(*snapshot);
  }
  if (Ended()) return;
  // The sound tells the pilot that the aircraft's file holds the zoom: none when no snapshot
  // came, it could not be read, or the file could not be written.
  if (saved) {
    PlaySound(kSoundSave);
    Wait(kAfterSaveMs);
    if (Ended()) return;
  }
  if (restart_tracker) StartTracker();
  EndWork();
}

bool Controller::ApplyZoomLines(const std::string& snapshot_path) {
  std::string bytes;
  if (files_.ReadFile(snapshot_path, bytes) != FsError::Ok) return false;
  const SavedFlight flight = ReadSavedFlight(SplitLines(bytes));
  if (flight.zooms.empty()) return false;
  int found = 0;
  bool changed = false;
  const FsError error =
      RewriteLines(files_, tracker_.AircraftFile(), [&](std::vector<std::string>& lines) {
        for (const auto& [id, zoom] : flight.zooms) {
          // An empty identifier would stand in every line: it names no camera.
          if (id.empty()) continue;
          const std::string upper_id = UpperCase(id);
          std::size_t i = 0;
          while (i < lines.size() && !Contains(UpperCase(lines[i]), upper_id)) ++i;
          // The camera's InitialZoom line follows in its own section; a section without one
          // leaves every later camera alone.
          for (++i; i < lines.size() && !IsSectionHeader(lines[i]); ++i) {
            if (!ContainsUpper(lines[i], "INITIALZOOM")) continue;
            std::string line = "InitialZoom=" + zoom;
            ++found;
            if (lines[i] != line) {
              lines[i] = std::move(line);
              changed = true;
            }
            break;
          }
        }
      });
  // Lines that hold these values already need no write: a file that cannot be written then
  // holds the zoom all the same.
  return found > 0 && (error == FsError::Ok || !changed);
}

}  // namespace gv
