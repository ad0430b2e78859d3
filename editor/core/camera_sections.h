#pragma once
// The camera editor's own work on an aircraft's configuration file and sidecar file: the
// cameras it offers, the renumbering of camera headers and the two templates of new cameras.
// How sections, titles and records are read is simenv's (config_sections.h), as for every
// program.
#include <cstddef>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "simenv/config_sections.h"

namespace gv {

// A camera the editor offers for an aircraft: a title that has both a sidecar record and a
// camera section of the aircraft's file.
struct EditorCamera {
  std::string title;
  // Its last record, the one the controller loads: a title that both cameras.cfg and the
  // aircraft's file define has a record for each.
  std::size_t record = 0;
};

// The aircraft's cameras, each title once, in the order of its first record.
std::vector<EditorCamera> EditorCameras(const std::vector<std::string>& config_lines,
                                        const std::vector<std::string>& sidecar_lines);

// Rewrites every camera header as "[CameraDefinition." k "]", k = 0, 1, 2, ... in file order,
// whatever it held; returns how many there are.
int RenumberCameraHeaders(std::vector<std::string>& lines);

enum class CameraTemplate { VirtualCockpit, Aircraft };

// The lines of a new camera section numbered `number`, titled `name`, with the identifier
// `id` between the braces of its Guid line.
std::vector<std::string> NewCameraSection(CameraTemplate kind, int number, const std::string& name,
                                          const std::string& id);

// The sidecar line of a new camera: its title and a zero pose, and the move rate of its kind.
std::string NewSidecarLine(CameraTemplate kind, const std::string& name);

}  // namespace gv
