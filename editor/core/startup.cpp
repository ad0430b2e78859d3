// The editor's start: one copy only, never beside the simulator or the controller, then its
// own scan of the aircraft roots, which lists every aircraft that has a sidecar file.
#include <vector>

#include "simenv/catalogue.h"
#include "editor.h"
#include "simenv/file_checks.h"
#include "simenv/text_lines.h"

namespace gv {
namespace {

constexpr char kBreakTitle[] = "Break";
// Tested by this name also beside a sim.cfg, whose own sidecar is sim.gv.
constexpr char kListedSidecarName[] = "\\aircraft.gv";

}  // namespace

bool ProcessRunning(ProcessList& processes, const std::string& name) {
  std::vector<std::string> running;
  if (!processes.RunningExecutables(running)) return false;
  const std::string wanted = UpperCase(name);
  for (const std::string& executable : running) {
    if (ContainsUpper(executable, wanted)) return true;
  }
  return false;
}

bool Editor::Main() {
  if (!p_.program.ClaimOnlyCopy()) return false;
  // Both work on the same files as the editor.
  if (ProcessRunning(p_.processes, "fsx.exe")) {
    p_.dialogs.ShowMessage(kBreakTitle, "FS is running, please finish the simulator ! ",
                           MessageIcon::None);
    return false;
  }
  if (ProcessRunning(p_.processes, "Gondivar.exe")) {
    p_.dialogs.ShowMessage(kBreakTitle, "Gondivar is running, please finish the program ! ",
                           MessageIcon::None);
    return false;
  }
  return Load();
}

bool Editor::Load() {
  const auto paths = LocateSimulator(SimProgram::Editor, p_.registry, p_.files, p_.dialogs);
  if (!paths) return false;
  s_.paths = *paths;
  // Every lookup of an aircraft goes through the catalogue: without a fresh one the editor
  // would work on the files of an earlier run.
  const std::string catalogue = s_.paths.simulator_folder + kCatalogueFileName;
  if (FsError error = p_.files.WriteFile(catalogue, ""); error != FsError::Ok) {
    ShowFileError(catalogue, "could not be written", error);
    return false;
  }
  s_.loaded = true;
  // The lists and Quit take input from the start; the other buttons wait for a selection.
  for (int i = 0; i < kEditorControls; ++i) {
    const auto control = static_cast<EditorControl>(i);
    Enable(control, control == EditorControl::aircrafts || control == EditorControl::cameras ||
                        control == EditorControl::quit);
  }
  if (const auto root = ReadAircraftRoot(p_.files, s_.paths, kFirstRootKey)) {
    ScanEditorRoot(*root, 1);
  }
  if (const auto root = ReadAircraftRoot(p_.files, s_.paths, kSecondRootKey)) {
    ScanEditorRoot(*root, 2);
  }
  p_.form.Show();
  SetFocus(EditorControl::quit);
  return true;
}

void Editor::ScanEditorRoot(const AircraftRoot& root, RootNumber root_number) {
  std::vector<DirEntry> entries;
  if (p_.files.List(root.as_written + "*.*", entries) != FsError::Ok) return;
  std::string pairs;
  for (const DirEntry& entry : entries) {
    if (!entry.attributes.directory || entry.name == "." || entry.name == "..") continue;
    const std::string folder = root.as_written + entry.name;
    const auto config = AircraftConfigPath(p_.files, folder, root_number);
    // Only aircraft that the controller has met have a sidecar file; the others are left
    // untouched.
    if (!config || !FileExists(p_.files, folder + kListedSidecarName)) continue;
    std::vector<std::string> titles;
    const FsError error = UnquoteConfigTitles(p_.files, *config, titles);
    if (error == FsError::NotAnsiText) continue;
    // As the controller's scan: an error ends the root's scan quietly.
    if (error != FsError::Ok) break;
    if (titles.empty()) continue;
    // One entry per folder: its first title.
    const std::string named = root.path + entry.name + config->substr(config->rfind('\\'));
    pairs += JoinLines({titles.front(), named});
    AddAircraft(titles.front(), named);
  }
  if (!pairs.empty()) {
    p_.files.AppendFile(s_.paths.simulator_folder + kCatalogueFileName, pairs);
  }
}

}  // namespace gv
