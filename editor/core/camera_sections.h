#pragma once
// The camera editor's reading of an aircraft's configuration file and sidecar file: camera
// sections known by their titles, sidecar lines known by their title fields, the renumbering of
// camera headers and the two templates of new cameras.
#include <cstddef>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace gv {

// Lines [begin, end) of a file.
struct LineRange {
  std::size_t begin = 0;
  std::size_t end = 0;
};

// A camera section runs from its header to the line before the next line that holds "[", or to
// the end of the file.
std::size_t CameraSectionEnd(const std::vector<std::string>& lines, std::size_t header);

// Whether a line of a camera section (after its header) is a Title line: its upper-cased text
// holds "TITLE". Its value is the text after its first "=", trimmed.
bool IsCameraTitleLine(std::string_view line);

// The first camera section that belongs to `title`: one of its Title lines has exactly that
// value, letter case counting.
std::optional<LineRange> FindCameraSection(const std::vector<std::string>& lines,
                                           const std::string& title);

// The values of every Title line of every camera section.
std::set<std::string> CameraSectionTitles(const std::vector<std::string>& lines);

// A sidecar line's title field: the text before its first ";" (the whole line when it has
// none), without blanks around it, as a section's Title value is read. An empty line is no
// record and names no camera.
std::string SidecarTitle(std::string_view line);
bool IsSidecarRecordLine(std::string_view line);

// The first sidecar line that belongs to `title`.
std::optional<std::size_t> FindSidecarLine(const std::vector<std::string>& lines,
                                           const std::string& title);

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

// Where a new camera section goes: the line just after the last camera section (the line that
// ends it, or the end of the file), or the first line of a file without camera sections.
std::size_t CameraInsertionPoint(const std::vector<std::string>& lines);

enum class CameraTemplate { VirtualCockpit, Aircraft };

// The lines of a new camera section numbered `number`, titled `name`, with the identifier
// `id` between the braces of its Guid line.
std::vector<std::string> NewCameraSection(CameraTemplate kind, int number, const std::string& name,
                                          const std::string& id);

// The sidecar line of a new camera: its title and a zero pose, and the move rate of its kind.
std::string NewSidecarLine(CameraTemplate kind, const std::string& name);

}  // namespace gv
