// The buttons "Rename camera" and "Delete camera", for the camera selected in `cameras`.
#include <algorithm>

#include "simenv/camera_files.h"
#include "editor.h"
#include "simenv/safe_rewrite.h"
#include "simenv/text_lines.h"

namespace gv {

void Editor::RenameCamera() {
  if (!s_.cameras.HasSelection()) return;
  const int index = s_.cameras.selected;
  const std::string old_title = s_.cameras.SelectedText();
  TextFile config;
  TextFile sidecar;
  if (!ReadTextFile(s_.config_path, config) || !ReadTextFile(s_.sidecar_path, sidecar)) return;
  // Every title between two ";": a name is refused only when it is a whole title.
  std::string title_list = ";";
  for (const std::string& line : sidecar.lines) title_list += SidecarTitle(line) + ";";
  const auto section = FindCameraSection(config.lines, old_title);
  const auto record = FindSidecarLine(sidecar.lines, old_title);
  if (ReportVanished(old_title, config, sidecar, section.has_value(), record.has_value())) return;

  const std::string title = AskName(kRenameCaption, old_title);
  if (title.empty()) return;
  // The old title itself is in the list: a new letter case alone is refused too.
  LetterCase& letters = p_.letter_case;
  const bool in_use = Contains(letters.Upper(title_list), letters.Upper(";" + title + ";")) ||
                      SectionTitleInUse(config.lines, title);
  if (title != old_title && in_use) {
    p_.dialogs.ShowMessage("Error", "Name already exists", MessageIcon::None);
    return;
  }

  std::string& line = sidecar.lines[*record];
  const auto semicolon = line.find(';');
  line = title + (semicolon == std::string::npos ? std::string() : line.substr(semicolon));
  for (std::size_t i = section->begin + 1; i < section->end; ++i) {
    if (IsCameraTitleLine(config.lines[i]) && CameraTitleOfLine(config.lines[i]) == old_title) {
      config.lines[i] = "Title = " + title;
      break;
    }
  }
  if (!WriteBoth(sidecar, config)) return;
  s_.cameras.items[index] = title;
  p_.form.SetItemText(EditorControl::cameras, index, title);
}

void Editor::DeleteCamera() {
  if (!s_.cameras.HasSelection()) return;
  const int index = s_.cameras.selected;
  const std::string title = s_.cameras.SelectedText();
  if (!p_.dialogs.AskOkCancel("Warning", "Delete camera \"" + title + "\" ?")) return;
  TextFile sidecar;
  TextFile config;
  if (!ReadTextFile(s_.sidecar_path, sidecar) || !ReadTextFile(s_.config_path, config)) return;
  const auto section = FindCameraSection(config.lines, title);
  const bool has_record = FindSidecarLine(sidecar.lines, title).has_value();
  if (ReportVanished(title, config, sidecar, section.has_value(), has_record)) return;

  config.lines.erase(config.lines.begin() + static_cast<std::ptrdiff_t>(section->begin),
                     config.lines.begin() + static_cast<std::ptrdiff_t>(section->end));
  // Every record of the camera goes, and with them every empty line; but while a camera of the
  // title is still defined for the aircraft (in cameras.cfg, or a second section of its own
  // file), its records are that camera's from now on and stay.
  const bool still_defined = TitleStillDefined(title, config.lines);
  std::erase_if(sidecar.lines, [&](const std::string& line) {
    return TrimView(line).empty() || (!still_defined && SidecarTitle(line) == title);
  });
  RenumberCameraHeaders(config.lines);
  if (!WriteBoth(sidecar, config)) return;
  RemoveItem(EditorControl::cameras, index);
  Enable(EditorControl::rename, false);
  Enable(EditorControl::del_cam, false);
}

bool Editor::TitleStillDefined(const std::string& title,
                               const std::vector<std::string>& config_lines) {
  if (CameraSectionTitles(config_lines).count(title)) return true;
  FileText cameras;
  // A cameras.cfg that cannot be read may define it: the records stay, nothing is lost.
  if (ReadFileText(files_, s_.paths.cameras_cfg_path, cameras) != FsError::Ok) return true;
  return CameraSectionTitles(SplitLines(cameras.text())).count(title) > 0;
}

bool Editor::ReportVanished(const std::string& title, const TextFile& config,
                            const TextFile& sidecar, bool has_section, bool has_line) {
  if (has_section && has_line) return false;
  // Changed by another program since the list was filled: nothing is touched.
  ShowError("Camera \"" + title + "\" is no longer in " +
            (has_section ? sidecar.path : config.path));
  return true;
}

}  // namespace gv
