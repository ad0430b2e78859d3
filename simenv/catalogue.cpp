#include "catalogue.h"

#include "safe_rewrite.h"
#include "sim_folders.h"
#include "text_lines.h"

namespace gv {

bool IsTitleLine(const std::string& line) { return StartsWith(Trim(UpperCase(line)), "TITLE"); }

std::optional<std::string> QuotedTitleValue(const std::string& line) {
  if (!IsTitleLine(line)) return std::nullopt;
  const auto eq = line.find('=');
  if (eq == std::string::npos) return std::nullopt;
  const std::string value = Trim(std::string_view(line).substr(eq + 1));
  if (value.size() < 2 || value.front() != '"' || value.back() != '"') return std::nullopt;
  std::string inner = value.substr(1, value.size() - 2);
  if (Contains(inner, "\"")) return std::nullopt;
  return inner;
}

std::string UnquoteTitleLine(const std::string& line) {
  const auto value = QuotedTitleValue(line);
  return value ? "Title=" + *value : line;
}

std::vector<std::string> ReadFltsimTitles(const std::vector<std::string>& lines) {
  std::vector<std::string> titles;
  for (const std::string& raw : lines) {
    const std::string line = Trim(raw);
    const std::string upper = UpperCase(line);
    if (Contains(upper, "[") && !Contains(upper, "FLTSIM")) break;
    if (StartsWith(upper, "TITLE")) titles.push_back(AfterEquals(line));
  }
  return titles;
}

std::optional<std::string> AircraftConfigPath(FileSystem& files, const std::string& folder,
                                              RootNumber root_number, FsError* error) {
  std::vector<std::string> candidates = {folder + "\\aircraft.cfg"};
  if (root_number == 2) candidates.push_back(folder + "\\sim.cfg");
  for (const std::string& path : candidates) {
    bool exists = false;
    if (FsError e = TestFileExists(files, path, exists); e != FsError::Ok) {
      if (error) *error = e;
      return std::nullopt;
    }
    if (exists) return path;
  }
  return std::nullopt;
}

void ScanAircraftRoot(FileSystem& files, const std::string& simulator_folder,
                      const std::string& root, RootNumber root_number) {
  std::vector<DirEntry> entries;
  if (files.List(root + "*.*", entries) != FsError::Ok) return;
  const std::string catalogue = simulator_folder + kCatalogueFileName;
  for (const DirEntry& entry : entries) {
    if (!entry.attributes.directory || entry.name == "." || entry.name == "..") continue;
    const auto config = AircraftConfigPath(files, root + entry.name, root_number);
    if (!config) continue;
    std::string content;
    const LineChange unquote = [](const std::string& line) { return UnquoteTitleLine(line); };
    const FsError error = RewriteEachLine(files, *config, unquote, &content);
    if (error == FsError::NotAnsiText) continue;
    if (error != FsError::Ok) return;
    std::string pairs;
    for (const std::string& title : ReadFltsimTitles(SplitLines(content))) {
      pairs += JoinLines({title, *config});
    }
    if (!pairs.empty() && files.AppendFile(catalogue, pairs) != FsError::Ok) return;
  }
}

std::vector<CatalogueEntry> ReadCatalogue(FileSystem& files, const std::string& simulator_folder) {
  std::string bytes;
  std::vector<CatalogueEntry> entries;
  if (files.ReadFile(simulator_folder + kCatalogueFileName, bytes) != FsError::Ok) return entries;
  const std::vector<std::string> lines = SplitLines(bytes);
  for (std::size_t i = 0; i + 1 < lines.size(); i += 2) entries.push_back({lines[i], lines[i + 1]});
  return entries;
}

std::optional<std::string> FindAircraftConfig(FileSystem& files,
                                              const std::string& simulator_folder,
                                              const std::string& title) {
  std::string bytes;
  if (files.ReadFile(simulator_folder + kCatalogueFileName, bytes) != FsError::Ok) {
    return std::nullopt;
  }
  const std::vector<std::string> lines = SplitLines(bytes);
  for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
    if (Trim(lines[i]) == title) return Trim(lines[i + 1]);
  }
  return std::nullopt;
}

}  // namespace gv
