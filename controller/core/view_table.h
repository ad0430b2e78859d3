#pragma once
// The view table: the cameras of the current aircraft that the controller may move, read from
// cameras.cfg and the aircraft's configuration file whenever the aircraft changes, together with
// the aircraft's sidecar file and the one-time backup of its configuration file.
#include <string>

#include "ports/file_system.h"
#include "pose.h"
#include "simenv/sim_folders.h"

namespace gv {

// What the builds keep for the controller's whole run; empty and 0 at its start.
struct ViewTableState {
  std::string aircraft_file;  // the current aircraft's configuration file, from the catalogue
  std::string sidecar_file;   // that file's sidecar
  std::string camera_titles;  // every camera title the last build met, joined without separator
  // The last build's records, as the view table file holds them: the tracker reads them here,
  // so that a file another program holds, or that cannot be written, changes nothing.
  std::string records;
  // The values of the camera scanned last; the tracker loads a camera's own from the table.
  InitialPose initial_pose;
  int adjust_mode = 0;        // 2: the camera may be moved, else 0
  int definition_source = 0;  // 1: cameras.cfg, 2: the aircraft's file
  int cockpit_flag = 0;
};

struct ViewTableInputs {
  std::string aircraft_title;
  std::string current_camera_id;  // with its braces; an empty one is in every Guid line
};

// Rewrites the view table file in the working folder with a ViewRecord for each camera the
// controller may move, those of cameras.cfg first, and creates the aircraft's sidecar file with
// default records when it has none; the records stay in `state` too. `matched_title` becomes the
// title of the camera whose Guid line holds the current camera identifier, and keeps its value
// when none does. Returns how the view table's rewrite went.
FsError BuildViewTable(FileSystem& files, const SimPaths& paths, const ViewTableInputs& inputs,
                    std::string& matched_title, ViewTableState& state);

}  // namespace gv
