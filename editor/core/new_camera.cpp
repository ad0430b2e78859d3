// The buttons "New virtual cockpit camera" and "New aircraft camera": a camera section from a
// template, inserted after the aircraft's last camera, and a sidecar line with a zero pose.
#include "editor.h"
#include "safe_rewrite.h"
#include "text_lines.h"

namespace gv {

std::string NewGuidText(Identifiers& identifiers) {
  std::string text;
  if (!identifiers.NewUuidText(text)) return "";
  return UpperCase(text);
}

void Editor::AddCamera(CameraTemplate kind) {
  TextFile config;
  TextFile sidecar;
  if (!ReadTextFile(s_.config_path, config) || !ReadTextFile(s_.sidecar_path, sidecar)) return;
  // Joined without separator, so a name is refused wherever it stands in the titles, also
  // across the end of one and the start of the next.
  std::string titles;
  for (const std::string& line : sidecar.lines) titles += SidecarTitle(line);

  const std::string name = AskName(
      kind == CameraTemplate::VirtualCockpit ? kNewVcCaption : kNewAircraftCamCaption, "");
  if (name.empty()) return;
  // The files keep the name as typed; it reads back, and is listed, without blanks around it.
  const std::string title = Trim(name);
  if (ContainsUpper(titles, UpperCase(title))) {
    p_.dialogs.ShowMessage("Error", "Name already exists", MessageIcon::None);
    return;
  }

  sidecar.lines.push_back(NewSidecarLine(kind, name));
  const int number = RenumberCameraHeaders(config.lines);
  const std::vector<std::string> section =
      NewCameraSection(kind, number, name, NewGuidText(p_.identifiers));
  config.lines.insert(config.lines.begin() + static_cast<std::ptrdiff_t>(
                                                 CameraInsertionPoint(config.lines)),
                      section.begin(), section.end());
  if (!WriteBoth(sidecar, config)) return;
  AddItem(EditorControl::cameras, title);
}

std::string Editor::AskName(const std::string& caption, const std::string& name) {
  s_.DialogCaption = caption;
  s_.DialogName = name;
  s_.DialogName = p_.name_dialog.Show(s_.DialogCaption, s_.DialogName);
  if (s_.DialogName.empty()) return "";
  // A ";" would end the sidecar line's title field and a "[" would begin a new section.
  if (s_.DialogName.find_first_of(";[\r\n") != std::string::npos) {
    p_.dialogs.ShowMessage("Error", "Name must not contain \";\" or \"[\"", MessageIcon::None);
    return "";
  }
  // Title values are read trimmed: a name of blanks would be read back as no name at all.
  if (Trim(s_.DialogName).empty()) {
    p_.dialogs.ShowMessage("Error", "Name must not be blanks only", MessageIcon::None);
    return "";
  }
  return s_.DialogName;
}

bool Editor::WriteBoth(const TextFile& sidecar, const TextFile& config) {
  if (FsError error = WriteFileSafely(p_.files, sidecar.path, JoinLines(sidecar.lines));
      error != FsError::Ok) {
    ShowFileError(sidecar.path, "could not be written", error);
    return false;
  }
  if (FsError error = WriteFileSafely(p_.files, config.path, JoinLines(config.lines));
      error != FsError::Ok) {
    std::string text = config.path + " could not be written: " + DescribeFsError(error);
    if (FsError back = WriteFileSafely(p_.files, sidecar.path, sidecar.bytes);
        back != FsError::Ok) {
      text += "\r" + sidecar.path + " could not be put back: " + DescribeFsError(back);
    }
    ShowError(text);
    return false;
  }
  return true;
}

}  // namespace gv
