// The buttons "New virtual cockpit camera" and "New aircraft camera": a camera section from a
// template, inserted after the aircraft's last camera, and a sidecar line with a zero pose.
#include "editor.h"
#include "simenv/safe_rewrite.h"
#include "simenv/text_lines.h"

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

  const std::string title = AskName(
      kind == CameraTemplate::VirtualCockpit ? kNewVcCaption : kNewAircraftCamCaption, "");
  if (title.empty()) return;
  LetterCase& letters = p_.letter_case;
  if (Contains(letters.Upper(titles), letters.Upper(title)) ||
      SectionTitleInUse(config.lines, title)) {
    p_.dialogs.ShowMessage("Error", "Name already exists", MessageIcon::None);
    return;
  }

  sidecar.lines.push_back(NewSidecarLine(kind, title));
  const int number = RenumberCameraHeaders(config.lines);
  const std::vector<std::string> section =
      NewCameraSection(kind, number, title, NewGuidText(p_.identifiers));
  config.lines.insert(config.lines.begin() + static_cast<std::ptrdiff_t>(
                                                 CameraInsertionPoint(config.lines)),
                      section.begin(), section.end());
  if (!WriteBoth(sidecar, config)) return;
  AddItem(EditorControl::cameras, title);
}

bool Editor::SectionTitleInUse(const std::vector<std::string>& config_lines,
                               const std::string& name) {
  const std::string upper = p_.letter_case.Upper(name);
  for (const std::string& title : CameraSectionTitles(config_lines)) {
    if (p_.letter_case.Upper(title) == upper) return true;
  }
  return false;
}

std::string Editor::AskName(const std::string& caption, const std::string& name) {
  s_.DialogCaption = caption;
  s_.DialogName = name;
  s_.DialogName = p_.name_dialog.Show(s_.DialogCaption, s_.DialogName);
  // The controller matches a view's title trimmed, and Title values are read trimmed: a name
  // stored with blanks around it would never be matched, and one of blanks only is no name.
  const std::string typed = Trim(s_.DialogName);
  if (typed.empty()) return "";
  // A ";" would end the sidecar line's title field and a "[" would begin a new section.
  if (typed.find_first_of(";[\r\n") != std::string::npos) {
    p_.dialogs.ShowMessage("Error", "Name must not contain \";\" or \"[\"", MessageIcon::None);
    return "";
  }
  return typed;
}

bool Editor::WriteBoth(const TextFile& sidecar, const TextFile& config) {
  if (FsError error =
          WriteFileSafely(files_, sidecar.path, sidecar.text.Encode(files_, sidecar.lines));
      error != FsError::Ok) {
    ShowFileError(sidecar.path, "could not be written", error);
    return false;
  }
  if (FsError error =
          WriteFileSafely(files_, config.path, config.text.Encode(files_, config.lines));
      error != FsError::Ok) {
    std::string text = FileFailure(config.path, "could not be written", error);
    PutBackFirst(sidecar, sidecar.path + " holds the change, " + config.path + " does not", text);
    ShowError(text);
    return false;
  }
  return true;
}

// Every change of two files ends this way when its second file fails: half of a change is
// worse than none. A camera half made, renamed or deleted leaves the controller a record
// without a section or a section without its record; offsets in both files are added twice.
void Editor::PutBackFirst(const TextFile& first, const std::string& half_done,
                          std::string& failure) {
  if (FsError back = WriteFileSafely(files_, first.path, first.text.bytes());
      back != FsError::Ok) {
    failure.append("\r").append(FileFailure(first.path, "could not be put back", back));
    failure.append("\r").append(half_done);
  }
}

}  // namespace gv
