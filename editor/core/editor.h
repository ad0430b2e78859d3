#pragma once
// The camera editor `GondiVar Helper`: its start-up checks, its scan of the aircraft that
// have a sidecar file, the aircraft and camera lists of its window `helper_gui` with the states
// of the buttons, and the operations of the buttons: new camera from a template, rename,
// delete, and the conversion that folds a sidecar file into its configuration file. The core
// holds what the window shows and tells the window each change; the window reports the user's
// clicks and focus changes as events.
#include <array>
#include <cstddef>
#include <set>
#include <string>
#include <vector>

#include "camera_sections.h"
#include "ports/dialogs.h"
#include "ports/editor_form.h"
#include "ports/event_loop.h"
#include "ports/file_system.h"
#include "ports/identifiers.h"
#include "ports/letter_case.h"
#include "ports/name_dialog.h"
#include "ports/process_list.h"
#include "ports/program.h"
#include "ports/registry.h"
#include "simenv/patient_file_system.h"
#include "simenv/sim_folders.h"
#include "simenv/text_form.h"

namespace gv {

// The texts of the window and the dialog.
inline constexpr char kHelperGuiCaption[] = "GondiVar Helper 3.2";
inline constexpr char kLabel1Caption[] = "  Aircrafts";
inline constexpr char kLabel2Caption[] = " Cameras";
inline constexpr char kOkButtonCaption[] = "OK";
inline constexpr char kCancelButtonCaption[] = "Abbrechen";
// The caption of a button; "" for the lists.
const char* ControlCaption(EditorControl control);

inline constexpr char kNewVcCaption[] = "New virtual cockpit camera";
inline constexpr char kNewAircraftCamCaption[] = "New aircraft camera";
inline constexpr char kRenameCaption[] = "Change camera name";

struct EditorPorts {
  Program& program;
  ProcessList& processes;
  Identifiers& identifiers;
  Registry& registry;
  FileSystem& files;
  EventLoop& loop;  // its clock, for the waits for a file that another program holds
  Dialogs& dialogs;
  EditorForm& form;
  NameDialog& name_dialog;
  LetterCase& letter_case;  // of the names compared for "already exists"
};

// A list of the window as the core keeps it.
struct EditorList {
  std::vector<std::string> items;
  int selected = -1;  // -1: none

  bool HasSelection() const { return selected >= 0 && selected < static_cast<int>(items.size()); }
  const std::string& SelectedText() const { return items[selected]; }
};

// An entry of the aircraft list as the scan listed it.
struct ListedAircraft {
  std::string title;             // as the catalogue holds it; the item adds the installation
  std::string config_path;       // the configuration file it was listed for
  std::size_t installation = 0;  // in EditorState::installations
};

struct EditorState {
  // SimulatorFolder: the installation of the selected aircraft, whose files alone the editor
  // then works on.
  SimPaths paths;
  std::vector<SimPaths> installations;  // the boxed edition first
  std::string config_path;   // the selected aircraft's configuration file
  std::string sidecar_path;  // its sidecar file
  std::string DialogCaption;
  std::string DialogName;

  EditorList aircrafts;
  // By entry of `aircrafts`. Two folders, of one installation or of both, can give the same
  // title.
  std::vector<ListedAircraft> listed;
  EditorList cameras;
  std::array<bool, kEditorControls> enabled{};  // by EditorControl
  EditorControl focus = EditorControl::quit;
  bool window_enabled = true;
  bool loaded = false;  // from the window's load to its unload
};

// Whether a running process's executable name contains `name`, letter case ignored.
bool ProcessRunning(ProcessList& processes, const std::string& name);

// A new identifier as text in upper case, without braces; "" when none could be made.
std::string NewGuidText(Identifiers& identifiers);

class Editor : public EditorFormEvents {
 public:
  explicit Editor(const EditorPorts& ports) : p_(ports) {
    files_.SetReport([this](const HeldFileReport& report) {
      if (report.error != FsError::Ok) held_.insert(report.path);
    });
  }

  const EditorState& state() const { return s_; }

  // The start: false when the program ends at once (another copy, the simulator or the
  // controller running, the simulator's folders not found); else the window is shown and the
  // program runs until Quit unloads it.
  bool Main();

  // --- events of the window ---
  void GotFocus(EditorControl control) override;
  void ItemSelected(EditorControl list, int index) override;
  void ButtonClicked(EditorControl button) override;

  // --- the lists ---
  // Makes the installation of entry `entry` of `aircrafts` the one worked on and sets the
  // configuration and sidecar paths from its own pair of that installation's catalogue, the one
  // with its title and its folder's file; false, with the problem shown, when the catalogue
  // cannot be read or no longer holds that pair.
  bool FindAircraftFiles(int entry);
  void ClickAircrafts();
  void ClickQuit();

  // --- the buttons ---
  void AddCamera(CameraTemplate kind);
  void RenameCamera();
  void DeleteCamera();
  void ConvertSidecar();

 private:
  // A text file read for a change: its text as read, to put back and to write its lines in its
  // own form, and its lines.
  struct TextFile {
    std::string path;
    FileText text;
    std::vector<std::string> lines;
  };

  bool Load();
  void AddAircraft(const std::string& title, const std::string& config_path,
                   std::size_t installation);
  // Folds the selected aircraft's sidecar file into its configuration file and deletes it;
  // false when the sidecar file is still there: it keeps the eye points of the cameras that the
  // configuration file does not define (said in a message), or a problem has been shown.
  bool ConvertSelectedAircraft();

  bool ReadTextFile(const std::string& path, TextFile& file);
  // Writes the sidecar lines and then the configuration lines, as a change of two files.
  bool WriteBoth(const TextFile& sidecar, const TextFile& config);
  // The second file of a change of two could not be changed (`failure` says why): the first,
  // changed already, gets its old bytes back, so that the two files agree as before. When
  // that fails too, `failure` says so and ends with `half_done`, what the two files now hold.
  void PutBackFirst(const TextFile& first, const std::string& half_done, std::string& failure);
  // Asks for a name in the name dialog and gives it trimmed; "" when nothing is to be done
  // (cancelled, blanks only, or a name that cannot be stored, which has been refused with a
  // message).
  std::string AskName(const std::string& caption, const std::string& name);
  // Whether `name` is, letter case ignored, the title of a camera section of the configuration
  // file. Cameras that the controller leaves alone have a section but no sidecar record, and a
  // second section of one title would leave Delete to remove either.
  bool SectionTitleInUse(const std::vector<std::string>& config_lines, const std::string& name);
  // Whether a camera of `title` is still defined for the aircraft after one of its sections
  // has gone: in the rest of its configuration file or in cameras.cfg.
  bool TitleStillDefined(const std::string& title,
                         const std::vector<std::string>& config_lines);
  // Reports a camera whose section or sidecar line is missing; false when both are there.
  bool ReportVanished(const std::string& title, const TextFile& config, const TextFile& sidecar,
                      bool has_section, bool has_line);

  void ShowError(const std::string& text);
  void ShowFileError(const std::string& path, const char* what, FsError error);
  // "<path> <what>: <reason>".
  std::string FileFailure(const std::string& path, const char* what, FsError error) const;
  // Removes the scratch files that an earlier run left in the folder of `config_path`, the
  // first time this run works on that folder's files.
  void RemoveLeftScratchFilesOnce(const std::string& config_path);
  void Enable(EditorControl control, bool enabled);
  void SetFocus(EditorControl control);
  void AddItem(EditorControl list, const std::string& text);
  void RemoveItem(EditorControl list, int index);
  void ClearItems(EditorControl list);
  EditorList& List(EditorControl list) {
    return list == EditorControl::cameras ? s_.cameras : s_.aircrafts;
  }

  EditorPorts p_;
  EditorState s_;
  // Every file of the editor's goes through here: a file that another program holds for a
  // moment is waited for. The editor has nothing to do meanwhile, nor may a click run inside
  // a change of two files: the wait lets no message through.
  PatientFileSystem files_{p_.files, [this](int ms) { p_.loop.Sleep(ms); }};
  // The files that another program held beyond the waits, since the last event of the window.
  std::set<std::string> held_;
  std::set<std::string> scratch_free_folders_;  // upper case
};

}  // namespace gv
