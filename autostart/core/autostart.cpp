#include "autostart.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "launch_list.h"
#include "simenv/safe_rewrite.h"
#include "simenv/sim_folders.h"
#include "simenv/text_lines.h"

namespace gv {
namespace {

constexpr char kEnabledLine[] = "<Launch.Addon><Disabled>False</Disabled>";
constexpr char kDocumentEnd[] = "</SimBase.Document>";

// The controller's folder as it may stand in XML text: blanks at its end dropped (they belong
// to the command line; no Windows name ends in one), one pair of double quotes around the
// whole argument removed (they only carry blanks through the command line and can never be part
// of a Windows path), and "&", "<" and ">" escaped so the launch list stays well formed.
std::string XmlFolder(std::string folder) {
  folder.erase(folder.find_last_not_of(" \t") + 1);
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

std::string PathValue(const std::string& folder) { return XmlFolder(folder) + "\\Gondivar.exe"; }

std::string PathLine(const std::string& folder) { return "<Path>" + PathValue(folder) + "</Path>"; }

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
std::string WithEntryAppended(const std::string& text, const LaunchListMarkup& markup,
                              const std::string& folder) {
  std::string head;
  if (markup.document_end) {
    head = text.substr(0, *markup.document_end) + "\r\n";
  } else {
    // A list without its closing tag keeps all of it; the entry brings its own closing tag.
    head = text;
    if (!head.empty() && head.back() != '\n' && head.back() != '\r') head += "\r\n";
  }
  return head + JoinLines(LaunchEntry(folder));
}

// Re-enables the controller's entry and points it at `folder`. Only the values of its Disabled
// and Path elements change; every other byte, of the entry and of the list, stays as it was.
std::string RenewEntry(const std::string& text, const AddonElement& entry,
                       const std::string& folder) {
  struct Edit {
    TextSpan span;
    std::string text;
  };
  std::vector<Edit> edits;
  if (entry.disabled) edits.push_back({*entry.disabled, "False"});
  if (entry.path) {
    edits.push_back({*entry.path, PathValue(folder)});
  } else {
    // An entry without a path starts nothing; it gets one before its end.
    const std::size_t at = entry.end_tag.value_or(entry.element.end);
    const bool line_start = at == 0 || text[at - 1] == '\n' || text[at - 1] == '\r';
    edits.push_back({{at, at}, PathLine(folder) + (line_start ? "\r\n" : "")});
  }
  std::string out = text;
  // From the back, so that the spans still to be edited keep their places.
  std::sort(edits.begin(), edits.end(),
            [](const Edit& a, const Edit& b) { return a.span.begin > b.span.begin; });
  for (const Edit& edit : edits) {
    out.replace(edit.span.begin, edit.span.end - edit.span.begin, edit.text);
  }
  return out;
}

bool IsBlank(const std::string& text) {
  return text.find_first_not_of(" \t\r\n") == std::string::npos;
}

// Whether the simulator will find the entry, enabled and pointing at `folder`, in `content`.
// An append into a list that ends inside a comment or an open tag would be swallowed by it.
bool HoldsEntry(const std::string& content, const std::string& folder) {
  const auto entry = FindControllerEntry(content, ReadLaunchListMarkup(content));
  auto value = [&](const TextSpan& span) { return content.substr(span.begin, span.end - span.begin); };
  return entry && entry->path && value(*entry->path) == PathValue(folder) &&
         (!entry->disabled || value(*entry->disabled) == "False");
}

// A launch list to work on, with the name of the installation it belongs to.
struct LaunchList {
  const char* installation;
  std::string path;
};

// The launch lists of the installations, the boxed edition's first; none when the registry
// names no application-data folder. Without the Steam edition beside it, the boxed edition's
// list is found from that folder alone, as ever; beside it, an edition that is not installed
// has no list worked on.
std::vector<LaunchList> LaunchLists(Registry& registry, FileSystem& files) {
  const std::string app_data_folder = ReadAppDataFolder(registry);
  if (app_data_folder.empty()) return {};
  auto list_of = [&](Edition edition) {
    return LaunchList{FilesOf(edition).name,
                      ConfigFolderOf(edition, app_data_folder) + "\\exe.xml"};
  };
  if (!FindSteamEditionBeside(registry, files, app_data_folder)) {
    return {list_of(Edition::Boxed)};
  }
  std::vector<LaunchList> lists;
  if (BoxedEditionInstalled(registry, files, app_data_folder)) {
    lists.push_back(list_of(Edition::Boxed));
  }
  lists.push_back(list_of(Edition::Steam));
  return lists;
}

// Reads the launch list; `text` stays empty when there is none. Only a list that is not there
// counts as none: a hidden or system exe.xml still holds the other add-ons' entries.
FsError ReadLaunchList(FileSystem& files, const std::string& path, std::string& text) {
  FileAttributes attributes;
  if (files.GetAttributes(path, attributes) == FsError::NotFound) return FsError::Ok;
  const FsError error = files.ReadFile(path, text);
  // UTF-16 text cannot be changed byte-wise; it is left for the pilot to edit.
  if (error == FsError::Ok && IsUtf16Text(text)) return FsError::NotAnsiText;
  return error;
}

bool IsBlankOrTab(char c) { return c == ' ' || c == '\t'; }
bool IsLineEnd(char c) { return c == '\r' || c == '\n'; }

// The length of the line end (CR LF, LF or CR) that ends just before `at`; 0 when none does.
std::size_t LineEndBefore(const std::string& text, std::size_t at) {
  if (at == 0 || !IsLineEnd(text[at - 1])) return 0;
  return at >= 2 && text[at - 1] == '\n' && text[at - 2] == '\r' ? 2 : 1;
}

// The list without the controller's entry. An entry that fills its lines goes with them (its
// indent and line end included), and with the empty line before it, which the registration
// writes before an entry it appends; an entry that shares a line goes alone. No other byte
// changes.
std::string WithoutEntry(const std::string& text, const AddonElement& entry) {
  std::size_t begin = entry.element.begin;
  std::size_t end = entry.element.end;
  std::size_t line_begin = begin;
  while (line_begin > 0 && IsBlankOrTab(text[line_begin - 1])) --line_begin;
  const bool starts_line = line_begin == 0 || IsLineEnd(text[line_begin - 1]);
  // An element without an end tag may already hold the line end that ends it.
  std::size_t line_end = end;
  bool ends_line = LineEndBefore(text, end) > 0;
  if (!ends_line) {
    while (line_end < text.size() && IsBlankOrTab(text[line_end])) ++line_end;
    ends_line = line_end == text.size() || IsLineEnd(text[line_end]);
    if (line_end < text.size() && text[line_end] == '\r') ++line_end;
    if (line_end < text.size() && text[line_end] == '\n') ++line_end;
  }
  if (starts_line && ends_line) {
    begin = line_begin;
    end = line_end;
    const std::size_t empty_line = LineEndBefore(text, begin);
    if (empty_line > 0) {
      const std::size_t at = begin - empty_line;
      if (at == 0 || IsLineEnd(text[at - 1])) begin = at;
    }
  }
  return text.substr(0, begin) + text.substr(end);
}

// Enters the controller into the list at `path`, or renews its entry there; what failed, or
// nothing. A list that fails stays as it was. Only a list that is not there (or holds nothing)
// is written anew.
std::optional<std::string> EnterController(FileSystem& files, const std::string& path,
                                           const std::string& folder) {
  std::string text;
  if (FsError error = ReadLaunchList(files, path, text); error != FsError::Ok) {
    return std::string("could not be read: ") + DescribeFsError(error);
  }
  std::string content;
  if (IsBlank(text)) {
    content = NewLaunchList(folder);
  } else {
    const LaunchListMarkup markup = ReadLaunchListMarkup(text);
    const auto entry = FindControllerEntry(text, markup);
    content = entry ? RenewEntry(text, *entry, folder) : WithEntryAppended(text, markup, folder);
  }
  if (!HoldsEntry(content, folder)) return "could not be updated: unfinished markup";
  if (FsError error = WriteFileSafely(files, path, content); error != FsError::Ok) {
    return std::string("could not be written: ") + DescribeFsError(error);
  }
  return std::nullopt;
}

// Takes the controller's entry out of the list at `path`: true when the list holds none
// afterwards (also when there is no list).
bool TakeOutController(FileSystem& files, const std::string& path) {
  std::string text;
  if (ReadLaunchList(files, path, text) != FsError::Ok) return false;
  const auto entry = FindControllerEntry(text, ReadLaunchListMarkup(text));
  if (!entry) return true;
  return WriteFileSafely(files, path, WithoutEntry(text, *entry)) == FsError::Ok;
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
  const std::vector<LaunchList> lists = LaunchLists(registry, files);
  if (lists.empty()) {
    dialogs.ShowMessage("Error",
                        "Exe.xml path not found in registry,   \r\r"
                        "set the autostart manually !",
                        MessageIcon::Warning);
    return 1;
  }
  // Every list is tried; the pilot is told once which ones to edit by hand.
  std::string failures;
  for (const LaunchList& list : lists) {
    const auto failure = EnterController(files, list.path, argument);
    if (!failure) continue;
    if (lists.size() > 1) failures += list.installation + std::string(": ");
    failures += "exe.xml " + *failure + "\r";
  }
  if (failures.empty()) return 0;
  dialogs.ShowMessage("Error", failures + "\rset the autostart manually !", MessageIcon::Warning);
  return 2;
}

bool IsRemovalArgument(const std::string& argument) {
  return UpperCase(Trim(argument)) == "/REMOVE";
}

int RunAutostartRemoval(Registry& registry, FileSystem& files) {
  const std::vector<LaunchList> lists = LaunchLists(registry, files);
  if (lists.empty()) return 1;
  bool removed = true;
  // Every list is cleaned, also after one that fails.
  for (const LaunchList& list : lists) removed = TakeOutController(files, list.path) && removed;
  return removed ? 0 : 2;
}

}  // namespace gv
