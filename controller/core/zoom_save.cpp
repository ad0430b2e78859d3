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
  // Holding the key gives one save: the repeats that queued up are dropped. A press while the
  // controller is busy is carried out when the work in hand ends.
  const auto answer = Preamble(RowOf(KeyAction::ZoomSave), message, true, true);
  if (!answer) RunZoomSave();
  return answer.value_or(0);
}

void Controller::RunZoomSave() {
  // Before the tracker has seen an aircraft there is no file to write the zoom into.
  if (tracker_.AircraftFile().empty()) {
    CarryOut(presses_.TakeWaiting(s_.phase == Phase::Running));
    return;
  }
  presses_.BeginWork();
  WithTrackerStopped([this] {
    bool saved = false;
    const auto snapshot = tracker_.TakeFlightSnapshot();
    if (snapshot && Wait(kSnapshotReadDelayMs)) {
      saved = ApplyZoomLines(*snapshot);
      tracker_.DeleteSnapshot(*snapshot);
    }
    // The sound tells the pilot that the aircraft's file holds the zoom: none when no snapshot
    // came, it could not be read, or the file could not be written.
    if (saved && !Ended()) {
      PlaySound(kSoundSave);
      Wait(kAfterSaveMs);
    }
  });
  if (!Ended()) EndWork();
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
