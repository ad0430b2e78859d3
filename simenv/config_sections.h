#pragma once
// The one reading of the simulator's configuration files that all four programs share: which
// section is a livery ([fltsim.N]), which a camera ([CameraDefinition.N]), where a new camera
// section goes, a livery's title, a camera's title, the [General] category, a sidecar record's
// title and the camera title in a view window's text.
//
// Pilots' files are read as they really are: repaints pasted at the end of the file, after
// [General] and the camera sections; keys and values among blanks and tabs; quoted titles with
// blanks inside the quotes.
#include <cstddef>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace gv {

// Blanks and tabs around a key or a value of a configuration file.
std::string_view TrimBlanksAndTabs(std::string_view text);

// --- sections ---

// Any line holding "[" begins a section (and ends the one before it).
bool IsSectionHeader(std::string_view line);
// A camera section's header: upper-cased, it holds "[CAMERADEFINITION".
bool IsCameraHeader(std::string_view line);
// A livery section's header: it holds "[" and, upper-cased, "FLTSIM". Every such section of
// a file is a livery, wherever it stands.
bool IsLiveryHeader(std::string_view line);

// Lines [begin, end) of a file.
struct LineRange {
  std::size_t begin = 0;
  std::size_t end = 0;
};

// A section runs from its header to the line before the next header, or to the end of the file.
std::size_t SectionEnd(const std::vector<std::string>& lines, std::size_t header);
inline std::size_t CameraSectionEnd(const std::vector<std::string>& lines, std::size_t header) {
  return SectionEnd(lines, header);
}
// The camera sections of a file, in file order.
std::vector<LineRange> CameraSections(const std::vector<std::string>& lines);

// Where a new camera section goes: just after the aircraft's last camera section (the line that
// ends it, or the end of the file), or at the end of a file without camera sections. The file
// never begins with it: a file that began with a camera section would lose its liveries for
// the programs that read the file as the simulator once shipped it.
std::size_t CameraInsertionPoint(const std::vector<std::string>& lines);

// --- liveries ---

// A Title line of a livery: its text, without blanks and tabs around it, begins with "TITLE"
// in any letter case.
bool IsTitleLine(std::string_view line);
// A livery's title text: everything after the first "=" of the line without blanks and tabs
// around it; not trimmed itself, so "title = Cub" gives " Cub" (the catalogue's title text).
std::string LiveryTitleText(std::string_view line);

// The titles of a file's livery sections read one line at a time: a Title line counts only
// inside a [fltsim.N] section, wherever that section stands (camera sections have Title lines
// of their own).
class LiveryTitleReader {
 public:
  void Take(std::string_view line);
  std::vector<std::string>& titles() { return titles_; }

 private:
  bool in_livery_ = false;
  std::vector<std::string> titles_;
};
std::vector<std::string> ReadLiveryTitles(std::string_view text);

// The value of the category key of a file's [General] section ("Category=Boat"), without
// blanks and tabs around it; empty when it has none.
std::string GeneralCategory(std::string_view text);
// Whether a category is one of the simulator's categories of objects that are not aircraft:
// Boat, GroundVehicle, Animal, Viewer, letter case ignored.
bool IsNonAircraftCategory(std::string_view category);

// --- cameras ---

// One rule for a camera title wherever it is read or compared: every double quote removed, then
// blanks and tabs trimmed. `Title = " Spot "` is the camera "Spot".
std::string CameraTitle(std::string_view text);
// A Title line of a camera section: upper-cased, it holds "TITLE". Its title is CameraTitle of
// the text after its first "=".
bool IsCameraTitleLine(std::string_view line);
std::string CameraTitleOfLine(std::string_view line);

// The first camera section that belongs to `title`: one of its Title lines has exactly that
// title, letter case counting.
std::optional<LineRange> FindCameraSection(const std::vector<std::string>& lines,
                                           const std::string& title);
// The titles of every Title line of every camera section.
std::set<std::string> CameraSectionTitles(const std::vector<std::string>& lines);

// The camera title in a view window's text "<title> - 001": everything before the last " - "
// that precedes the window's number (a camera's title may hold " - " itself), by the camera
// title rule. Nothing when the text is no view window's: it holds no " - " and no " 00".
std::optional<std::string> ViewTitleOfWindowText(std::string_view text);

// --- sidecar records ---

// A sidecar line is a record when it holds a ";": its title, its pose and its move rate.
bool IsSidecarRecordLine(std::string_view line);
// A record's title, of a sidecar line or of a view table line: the text before its first ";"
// (the whole line when it has none), by the camera title rule.
std::string SidecarTitle(std::string_view line);
// The first record that belongs to `title`.
std::optional<std::size_t> FindSidecarLine(const std::vector<std::string>& lines,
                                           const std::string& title);

}  // namespace gv
