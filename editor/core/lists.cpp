// The aircraft and camera lists of `helper_gui`, the focus rules and the button states, and
// the helpers through which the core keeps the window showing its state.
#include "simenv/catalogue.h"
#include "simenv/camera_files.h"
#include "editor.h"
#include "simenv/safe_rewrite.h"
#include "simenv/text_lines.h"

namespace gv {

// The switch has no default, so a compiler can warn when a new control has no case; the two lists
// break out of it to the empty caption.
const char* ControlCaption(EditorControl control) {
  switch (control) {
    case EditorControl::del_cam: return "Delete camera";
    case EditorControl::rename: return "Rename camera";
    case EditorControl::new_vc: return "New virtual cockpit camera";
    case EditorControl::new_aircraftcam: return "New aircraft camera";
    case EditorControl::convert: return "aircraft.gv -> aircraft.cfg";
    case EditorControl::quit: return "Quit";
    case EditorControl::aircrafts:
    case EditorControl::cameras: break;
  }
  return "";
}

// The focus is stored before anything else, because Enable and ItemSelected decide by it. Rename
// and delete need a selected camera; a camera list without one leaves them as they are.
void Editor::GotFocus(EditorControl control) {
  s_.focus = control;
  if (control == EditorControl::aircrafts) {
    // An empty or unselected list has nothing to offer the keyboard.
    if (!s_.aircrafts.HasSelection()) return SetFocus(EditorControl::quit);
    Enable(EditorControl::new_vc, true);
    Enable(EditorControl::new_aircraftcam, true);
    Enable(EditorControl::convert, true);
  } else if (control == EditorControl::cameras && s_.cameras.HasSelection()) {
    Enable(EditorControl::rename, true);
    Enable(EditorControl::del_cam, true);
  }
}

void Editor::ItemSelected(EditorControl list, int index) {
  held_.clear();
  EditorList& l = List(list);
  l.selected = index >= 0 && index < static_cast<int>(l.items.size()) ? index : -1;
  if (list == EditorControl::aircrafts) return ClickAircrafts();
  // A click on a camera gives the list the focus before it selects the camera: the
  // selection enables the buttons as the focus does.
  if (s_.focus == EditorControl::cameras && l.HasSelection()) {
    Enable(EditorControl::rename, true);
    Enable(EditorControl::del_cam, true);
  }
}

void Editor::ButtonClicked(EditorControl button) {
  const int i = static_cast<int>(button);
  if (!s_.loaded || !s_.window_enabled || !s_.enabled[i]) return;
  held_.clear();
  switch (button) {
    case EditorControl::del_cam: return DeleteCamera();
    case EditorControl::rename: return RenameCamera();
    case EditorControl::new_vc: return AddCamera(CameraTemplate::VirtualCockpit);
    case EditorControl::new_aircraftcam: return AddCamera(CameraTemplate::Aircraft);
    case EditorControl::convert: return ConvertSidecar();
    case EditorControl::quit: return ClickQuit();
    case EditorControl::aircrafts:
    case EditorControl::cameras: return;
  }
}

bool Editor::FindAircraftFiles(int entry) {
  s_.config_path.clear();
  s_.sidecar_path.clear();
  const ListedAircraft& aircraft = s_.listed[entry];
  // The same title may be in both installations: nothing of the other one may serve this entry.
  s_.paths = s_.installations[aircraft.installation];
  const std::string catalogue_path = CataloguePath(s_.paths.working_folder);
  Catalogue catalogue;
  if (FsError error = catalogue.Read(files_, s_.paths.working_folder); error != FsError::Ok) {
    ShowFileError(catalogue_path, "could not be read", error);
    return false;
  }
  const std::string& title = aircraft.title;
  const std::string& listed = aircraft.config_path;
  if (!catalogue.HoldsEntry(title, listed)) {
    ShowError("Aircraft \"" + title + "\" is no longer in " + catalogue_path);
    return false;
  }
  s_.config_path = listed;
  s_.sidecar_path = SidecarPath(s_.config_path);
  RemoveLeftScratchFilesOnce(s_.config_path);
  return true;
}

void Editor::RemoveLeftScratchFilesOnce(const std::string& config_path) {
  // Left when an earlier run ended between writing a scratch file and putting it in place.
  const std::string folder = config_path.substr(0, config_path.rfind('\\') + 1);
  if (scratch_free_folders_.insert(UpperCase(folder)).second) {
    RemoveLeftScratchFiles(files_, folder);
  }
}

// The old cameras go before the files are read, so a failure leaves an empty list and not another
// aircraft's cameras. The checks stop at the first failure, so one problem gives one message.
void Editor::ClickAircrafts() {
  if (s_.aircrafts.HasSelection()) {
    ClearItems(EditorControl::cameras);
    const bool found = FindAircraftFiles(s_.aircrafts.selected);
    TextFile config;
    TextFile sidecar;
    // Without its files the aircraft offers nothing to do.
    const bool readable = found && ReadTextFile(s_.config_path, config) &&
                          ReadTextFile(s_.sidecar_path, sidecar);
    if (readable) {
      // Those that only cameras.cfg defines are not the editor's to change.
      for (const EditorCamera& camera : EditorCameras(config.lines, sidecar.lines)) {
        AddItem(EditorControl::cameras, camera.title);
      }
    }
    Enable(EditorControl::new_vc, readable);
    Enable(EditorControl::new_aircraftcam, readable);
    Enable(EditorControl::convert, readable);
  }
  // A newly filled camera list has no selection yet, so these two wait for a camera to be chosen.
  Enable(EditorControl::rename, false);
  Enable(EditorControl::del_cam, false);
}

void Editor::ClickQuit() {
  // Cleared before the unload, so that ButtonClicked drops a click reported during or after it.
  s_.loaded = false;
  p_.form.Unload();
}

bool Editor::ReadTextFile(const std::string& path, TextFile& file) {
  file.path = path;
  if (FsError error = ReadFileText(files_, path, file.text); error != FsError::Ok) {
    ShowFileError(path, "could not be read", error);
    return false;
  }
  file.lines = SplitLines(file.text.text());
  return true;
}

void Editor::ShowError(const std::string& text) {
  p_.dialogs.ShowMessage("Error", text, MessageIcon::Warning);
}

void Editor::ShowFileError(const std::string& path, const char* what, FsError error) {
  ShowError(FileFailure(path, what, error));
}

std::string Editor::FileFailure(const std::string& path, const char* what, FsError error) const {
  // A replace of a file that another program holds is refused as access denied: the pilot
  // would look for a read-only file.
  const FsError reason = held_.count(path) ? FsError::InUse : error;
  return path + " " + what + ": " + DescribeFsError(reason);
}

void Editor::Enable(EditorControl control, bool enabled) {
  s_.enabled[static_cast<int>(control)] = enabled;
  p_.form.EnableControl(control, enabled);
  // A disabled control that keeps the focus leaves the keyboard with nothing to act on.
  if (!enabled && s_.focus == control && s_.window_enabled) SetFocus(EditorControl::quit);
}

void Editor::SetFocus(EditorControl control) {
  s_.focus = control;
  p_.form.SetFocus(control);
}

void Editor::AddItem(EditorControl list, const std::string& text) {
  List(list).items.push_back(text);
  p_.form.AddItem(list, text);
}

void Editor::AddAircraft(const std::string& title, const std::string& config_path,
                         std::size_t installation) {
  s_.listed.push_back({title, config_path, installation});
  AddItem(EditorControl::aircrafts,
          title + InstallationMark(s_.installations[installation], s_.installations.size()));
}

void Editor::RemoveItem(EditorControl list, int index) {
  if (list == EditorControl::aircrafts) {
    s_.listed.erase(s_.listed.begin() + index);
  }
  EditorList& l = List(list);
  l.items.erase(l.items.begin() + index);
  if (l.selected == index) {
    l.selected = -1;
  } else if (l.selected > index) {
    --l.selected;
  }
  p_.form.RemoveItem(list, index);
}

void Editor::ClearItems(EditorControl list) {
  if (list == EditorControl::aircrafts) s_.listed.clear();
  List(list) = EditorList{};
  p_.form.ClearItems(list);
}

}  // namespace gv
