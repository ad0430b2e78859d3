#include "simenv/catalogue.h"

#include "simenv/file_checks.h"
#include "simenv/safe_rewrite.h"
#include "simenv/sim_folders.h"
#include "simenv/text_lines.h"

namespace gv {

std::optional<std::string_view> QuotedTitleValue(std::string_view line) {
  if (!IsTitleLine(line)) return std::nullopt;
  const auto eq = line.find('=');
  if (eq == std::string_view::npos) return std::nullopt;
  const std::string_view value = TrimView(line.substr(eq + 1));
  if (value.size() < 2 || value.front() != '"' || value.back() != '"') return std::nullopt;
  const std::string_view inner = value.substr(1, value.size() - 2);
  if (Contains(inner, "\"")) return std::nullopt;
  return inner;
}

std::string UnquoteTitleLine(std::string_view line) {
  const auto value = QuotedTitleValue(line);
  return value ? "Title=" + std::string(*value) : std::string(line);
}

LineEdit UnquoteTitle(std::string_view line) {
  return QuotedTitleValue(line) ? ReplaceLine(UnquoteTitleLine(line)) : KeepLine();
}

FsError UnquoteConfigTitles(FileSystem& files, const std::string& path,
                            std::vector<std::string>& titles,
                            const FileAttributes* known_attributes) {
  LiveryTitleReader reader;
  const FsError error = RewriteEachLine(
      files, path,
      [&](std::string_view line) {
        LineEdit edit = UnquoteTitle(line);
        reader.Take(edit.kind == LineEdit::Kind::Replace ? edit.text : line);
        return edit;
      },
      known_attributes);
  if (error == FsError::Ok) titles = std::move(reader.titles());
  return error;
}

void ForEachAircraftFolder(FileSystem& files, const AircraftRoot& root,
                           const std::function<bool(const AircraftFolder& folder)>& visit) {
  std::vector<DirEntry> entries;
  if (files.List(root.as_written + "*.*", entries) != FsError::Ok) return;
  for (const DirEntry& entry : entries) {
    if (!entry.attributes.directory || entry.name == "." || entry.name == "..") continue;
    if (!visit({entry.name, root.as_written + entry.name, root.path + entry.name})) return;
  }
}

std::optional<std::string> AircraftConfigPath(FileSystem& files, const std::string& folder,
                                              RootNumber root_number, FsError* error,
                                              FileAttributes* attributes) {
  std::vector<std::string> candidates = {folder + "\\aircraft.cfg"};
  if (root_number >= 2) candidates.push_back(folder + "\\sim.cfg");
  for (const std::string& path : candidates) {
    bool exists = false;
    if (FsError e = TestFileExists(files, path, exists, attributes); e != FsError::Ok) {
      if (error) *error = e;
      return std::nullopt;
    }
    if (exists) return path;
  }
  return std::nullopt;
}

bool LeftOutOfRoot(FileSystem& files, const AircraftRoot& root, const std::string& config) {
  if (root.number < kFirstRootWithOtherObjects) return false;
  FileText text;
  if (ReadFileText(files, config, text) != FsError::Ok) return false;
  return IsNonAircraftCategory(GeneralCategory(text.text()));
}

std::vector<CatalogueEntry> ScanAircraftRoot(FileSystem& files, const std::string& catalogue_path,
                                             const AircraftRoot& root, const AircraftScan& scan) {
  std::vector<CatalogueEntry> entries;
  ForEachAircraftFolder(files, root, [&](const AircraftFolder& folder) {
    FileAttributes attributes;
    const auto config = AircraftConfigPath(files, folder.path, root.number, nullptr, &attributes);
    if (!config || (scan.takes_folder && !scan.takes_folder(folder))) return true;
    // The simulator's own vehicles are neither rewritten nor catalogued.
    if (LeftOutOfRoot(files, root, *config)) return true;
    std::vector<std::string> titles;
    // The attributes just read tell a read-only file: no second query for the same file.
    const FsError error = UnquoteConfigTitles(files, *config, titles, &attributes);
    // UTF-16 in a form that the programs do not take is the simulator's alone.
    if (error == FsError::NotAnsiText) return true;
    if (error != FsError::Ok) {
      // One aircraft that cannot be rewritten costs that aircraft alone.
      if (scan.left_out) scan.left_out(*config, error);
      return true;
    }
    if (scan.first_title_only && titles.size() > 1) titles.resize(1);
    const std::string named = folder.named + config->substr(config->rfind('\\'));
    for (std::string& title : titles) entries.push_back({std::move(title), named});
    return true;
  });
  // The root's pairs go into the catalogue in one append when the scan of the root ends: an
  // append per aircraft would flush the catalogue once per aircraft,
  // which at a start with nothing to rewrite is most of the scan's time.
  std::string pairs;
  for (const CatalogueEntry& entry : entries) {
    pairs.append(entry.title).append("\r\n").append(entry.path).append("\r\n");
  }
  if (!pairs.empty()) files.AppendFile(catalogue_path, pairs);
  return entries;
}

std::vector<CatalogueEntry> ScanAircraftRoots(FileSystem& files, const SimPaths& paths,
                                              const std::string& catalogue_path,
                                              const AircraftScan& scan) {
  std::vector<CatalogueEntry> entries;
  for (const AircraftRoot& root : ReadAircraftRoots(files, paths)) {
    for (CatalogueEntry& entry : ScanAircraftRoot(files, catalogue_path, root, scan)) {
      entries.push_back(std::move(entry));
    }
  }
  return entries;
}

std::string CataloguePath(const std::string& simulator_folder) {
  return simulator_folder + kCatalogueFileName;
}

FsError Catalogue::Read(FileSystem& files, const std::string& simulator_folder) {
  lines_.clear();
  std::string bytes;
  const FsError error = files.ReadFile(CataloguePath(simulator_folder), bytes);
  if (error == FsError::Ok) lines_ = SplitLines(bytes);
  return error;
}

std::vector<CatalogueEntry> Catalogue::Entries() const {
  std::vector<CatalogueEntry> entries;
  for (std::size_t i = 0; i + 1 < lines_.size(); i += 2) {
    entries.push_back({lines_[i], lines_[i + 1]});
  }
  return entries;
}

std::optional<std::string> Catalogue::FindConfig(std::string_view title) const {
  // Line by line, not pair by pair: the first line that reads as the title counts, wherever
  // it stands.
  for (std::size_t i = 0; i + 1 < lines_.size(); ++i) {
    if (TrimBlanksAndTabs(lines_[i]) == title) return Trim(lines_[i + 1]);
  }
  return std::nullopt;
}

bool Catalogue::HoldsEntry(std::string_view title, std::string_view path) const {
  for (std::size_t i = 0; i + 1 < lines_.size(); i += 2) {
    if (lines_[i] == title && TrimView(lines_[i + 1]) == path) return true;
  }
  return false;
}

std::vector<CatalogueEntry> ReadCatalogue(FileSystem& files, const std::string& simulator_folder) {
  Catalogue catalogue;
  catalogue.Read(files, simulator_folder);
  return catalogue.Entries();
}

std::optional<std::string> FindAircraftConfig(FileSystem& files,
                                              const std::string& simulator_folder,
                                              const std::string& title) {
  Catalogue catalogue;
  catalogue.Read(files, simulator_folder);
  return catalogue.FindConfig(title);
}

}  // namespace gv
