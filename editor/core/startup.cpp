// The editor's start: one copy only, never beside the simulator or the controller, then its
// scan of the aircraft roots of every installation, which lists every aircraft that has a
// sidecar file.
#include <vector>

#include "simenv/catalogue.h"
#include "editor.h"
#include "simenv/file_checks.h"
#include "simenv/safe_rewrite.h"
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
  held_.clear();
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
  s_.installations = LocateInstallations(SimProgram::Editor, p_.registry, files_, p_.dialogs);
  if (s_.installations.empty()) return false;
  s_.paths = s_.installations.front();
  // Every lookup of an aircraft goes through its installation's catalogue: without a fresh one
  // the editor would work on the files of an earlier run.
  for (const SimPaths& paths : s_.installations) {
    RemoveLeftScratchFiles(files_, paths.working_folder);
    const std::string catalogue = CataloguePath(paths.working_folder);
    if (FsError error = files_.WriteFile(catalogue, ""); error != FsError::Ok) {
      ShowFileError(catalogue, "could not be written", error);
      return false;
    }
  }
  s_.loaded = true;
  // The lists and Quit take input from the start; the other buttons wait for a selection.
  for (int i = 0; i < kEditorControls; ++i) {
    const auto control = static_cast<EditorControl>(i);
    Enable(control, control == EditorControl::aircrafts || control == EditorControl::cameras ||
                        control == EditorControl::quit);
  }
  // Only aircraft that the controller has met have a sidecar file; the others are left
  // untouched. Each is listed once, by its first title, for its own folder's files.
  const AircraftScan scan{
      .takes_folder =
          [this](const AircraftFolder& folder) {
            return FileExists(files_, folder.path + kListedSidecarName);
          },
      .first_title_only = true,
      .left_out = {}};
  for (std::size_t i = 0; i < s_.installations.size(); ++i) {
    const SimPaths& paths = s_.installations[i];
    for (const CatalogueEntry& entry :
         ScanAircraftRoots(files_, paths, CataloguePath(paths.working_folder), scan)) {
      AddAircraft(entry.title, entry.path, i);
    }
  }
  p_.form.Show();
  SetFocus(EditorControl::quit);
  return true;
}

}  // namespace gv
