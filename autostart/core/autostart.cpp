#include "autostart.h"

#include <vector>

#include "safe_rewrite.h"
#include "sim_folders.h"
#include "text_lines.h"

namespace gv {
namespace {

constexpr char kEnabledLine[] = "<Launch.Addon><Disabled>False</Disabled>";
constexpr char kDocumentEnd[] = "</SimBase.Document>";

// The controller's folder as it may stand in XML text: one pair of double quotes around the
// whole argument removed (they only carry blanks through the command line and can never be part
// of a Windows path), and "&", "<" and ">" escaped so the launch list stays well formed.
std::string XmlFolder(std::string folder) {
  if (folder.size() >= 2 && folder.front() == '"' && folder.back() == '"') {
    folder = folder.substr(1, folder.size() - 2);
  }
  std::string out;
  for (char c : folder) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      default: out += c;
    }
  }
  return out;
}

std::string PathLine(const std::string& folder) {
  return "<Path>" + XmlFolder(folder) + "\\Gondivar.exe</Path>";
}

std::vector<std::string> LaunchEntry(const std::string& folder) {
  return {kEnabledLine, "<ManualLoad>False</ManualLoad>", "<Name>Gondivar</Name>",
          PathLine(folder), "</Launch.Addon>", kDocumentEnd};
}

std::string NewLaunchList(const std::string& folder) {
  std::vector<std::string> lines = {
      "<SimBase.Document Type=\"Launch\" version=\"1,0\">", "<Descr>Launch</Descr>",
      "<Filename>EXE.xml</Filename>", "<Disabled>False</Disabled>",
      "<Launch.ManualLoad>False</Launch.ManualLoad>"};
  for (std::string& line : LaunchEntry(folder)) lines.push_back(std::move(line));
  return JoinLines(lines);
}

// The list with the entry added as its last one, in place of the document's closing tag.
std::string WithEntryAppended(const std::string& text, const std::string& folder) {
  const auto end = UpperCase(text).find(UpperCase(kDocumentEnd));
  std::string head;
  if (end != std::string::npos) {
    head = text.substr(0, end) + "\r\n";
  } else {
    // A list without its closing tag keeps all of it; the entry brings its own closing tag.
    head = text;
    if (!head.empty() && head.back() != '\n' && head.back() != '\r') head += "\r\n";
  }
  return head + JoinLines(LaunchEntry(folder));
}

// Re-enables the entry and points it at `folder`: visits the lines from two before its name
// line up to its "</Launch.Addon" line.
void RenewEntry(std::vector<std::string>& lines, const std::string& folder) {
  std::size_t name = 0;
  while (name < lines.size() && !ContainsUpper(lines[name], "<NAME>GONDIVAR")) ++name;
  if (name == lines.size()) return;
  // The visit never reaches back into the entry before ours.
  std::size_t first = name >= 2 ? name - 2 : 0;
  for (std::size_t i = first; i < name; ++i) {
    if (Contains(lines[i], "</Launch.Addon")) first = i + 1;
  }
  for (std::size_t i = first; i < lines.size(); ++i) {
    if (ContainsUpper(lines[i], "<LAUNCH.ADDON><DISABLED>")) {
      lines[i] = kEnabledLine;
    } else if (ContainsUpper(lines[i], "<PATH>")) {
      lines[i] = PathLine(folder);
    }
    if (Contains(lines[i], "</Launch.Addon")) break;
  }
}

}  // namespace

std::string ArgumentText(const std::string& command_line) {
  std::size_t i = 0;
  while (i < command_line.size() && (command_line[i] == ' ' || command_line[i] == '\t')) ++i;
  if (i < command_line.size() && command_line[i] == '"') {
    const auto close = command_line.find('"', i + 1);
    i = close == std::string::npos ? command_line.size() : close + 1;
  } else {
    while (i < command_line.size() && command_line[i] != ' ' && command_line[i] != '\t') ++i;
  }
  while (i < command_line.size() && (command_line[i] == ' ' || command_line[i] == '\t')) ++i;
  return command_line.substr(i);
}

int RunAutostart(const std::string& argument, Registry& registry, FileSystem& files,
                 Dialogs& dialogs) {
  RegistryValue appdata;
  GetValue(registry, RegistryRoot::CurrentUser, kShellFoldersKey, "appdata", appdata);
  const std::string app_data_folder = CleanRegistryText(appdata.text);
  if (app_data_folder.empty()) {
    dialogs.ShowMessage("Error",
                        "Exe.xml path not found in registry,   \r\r"
                        "set the autostart manually !",
                        MessageIcon::Warning);
    return 1;
  }
  const std::string path = app_data_folder + "\\Microsoft\\FSX\\exe.xml";

  std::string content;
  // Only a list that is not there at all is written anew: a hidden or system exe.xml still
  // holds the other add-ons' entries and is updated like any other.
  FileAttributes attributes;
  if (files.GetAttributes(path, attributes) == FsError::NotFound) {
    content = NewLaunchList(argument);
  } else {
    std::string text;
    if (FsError error = files.ReadFile(path, text); error != FsError::Ok) {
      dialogs.ShowMessage("Error", "exe.xml could not be read: " + std::string(DescribeFsError(error)) +
                                       "\r\rset the autostart manually !",
                          MessageIcon::Warning);
      return 2;
    }
    if (ContainsUpper(text, "<NAME>GONDIVAR")) {
      std::vector<std::string> lines = SplitLines(text);
      RenewEntry(lines, argument);
      content = JoinLines(lines);
    } else {
      content = WithEntryAppended(text, argument);
    }
  }
  if (FsError error = WriteFileSafely(files, path, content); error != FsError::Ok) {
    dialogs.ShowMessage("Error", "exe.xml could not be written: " +
                                     std::string(DescribeFsError(error)) +
                                     "\r\rset the autostart manually !",
                        MessageIcon::Warning);
    return 2;
  }
  return 0;
}

}  // namespace gv
