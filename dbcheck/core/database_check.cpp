#include "database_check.h"

#include <vector>

#include "catalogue.h"
#include "safe_rewrite.h"
#include "sim_folders.h"
#include "text_lines.h"

namespace gv {
namespace {

const std::string kRuler(151, '-');

enum class FolderState { Writable, FolderWriteProtected, ConfigReadOnly };

class DatabaseCheck {
 public:
  DatabaseCheck(FileSystem& files, CheckList& list, std::string simulator_folder)
      : files_(files), list_(list), simulator_folder_(std::move(simulator_folder)) {}

  void CheckRoot(const std::string& root, RootNumber root_number) {
    std::vector<DirEntry> entries;
    if (files_.List(root + "*.*", entries) != FsError::Ok) return;
    for (const DirEntry& entry : entries) {
      if (!entry.attributes.directory || entry.name == "." || entry.name == "..") continue;
      CheckFolder(root + entry.name, root_number);
    }
  }

  int problems() const { return problems_; }
  const std::vector<std::string>& passed() const { return passed_; }

 private:
  void CheckFolder(const std::string& folder, RootNumber root_number) {
    if (!FileExists(files_, folder + "\\panel\\panel.cfg") &&
        !FileExists(files_, folder + "\\panel.normal\\panel.cfg")) {
      return;
    }
    const auto config = AircraftConfigPath(files_, folder, root_number);
    if (!config) return;

    std::string bytes;
    if (FsError error = files_.ReadFile(*config, bytes); error != FsError::Ok) {
      return ReportFileError(folder, *config, "cannot be read", error);
    }
    FolderState state = FolderState::Writable;
    if (auto failed = WriteTest(folder, *config, bytes, state)) {
      return ReportFileError(folder, *config, failed->first, failed->second);
    }
    if (state == FolderState::Writable) {
      // As the catalogue scan does; a file that cannot be rewritten keeps its old lines.
      const LineChange strip = [](const std::string& line) { return StripTitleQuotes(line); };
      RewriteThroughScratch(files_, simulator_folder_, *config, strip);
      if (FsError error = files_.ReadFile(*config, bytes); error != FsError::Ok) {
        return ReportFileError(folder, *config, "cannot be read", error);
      }
    }
    for (const std::string& title : ReadFltsimTitles(SplitLines(bytes))) {
      if (state == FolderState::Writable) {
        passed_.push_back(title);
      } else {
        AddProblem(title, *config,
                   state == FolderState::FolderWriteProtected
                       ? " Aircraft directory is write protected"
                       : " Aircraft.cfg is read only !");
      }
    }
  }

  // Whether a file can be created in the folder and the configuration file can be replaced:
  // a copy of it is written as "Test.dat" and put in its place in one step, so the folder is
  // never without its configuration file. "Test.dat" never stays behind. Returns what failed
  // otherwise.
  std::optional<std::pair<const char*, FsError>> WriteTest(const std::string& folder,
                                                           const std::string& config,
                                                           const std::string& bytes,
                                                           FolderState& state) {
    const std::string test = folder + "\\" + kWriteTestFileName;
    if (FsError error = files_.WriteFile(test, JoinLines(SplitLines(bytes)));
        error != FsError::Ok) {
      if (!FileExists(files_, test)) {
        state = FolderState::FolderWriteProtected;
        return std::nullopt;
      }
      files_.DeleteFile(test);
      return std::make_pair("could not be copied", error);
    }
    FileAttributes attributes;
    if (FsError error = files_.GetAttributes(config, attributes); error != FsError::Ok) {
      files_.DeleteFile(test);
      return std::make_pair("cannot be read", error);
    }
    if (attributes.read_only) {
      files_.DeleteFile(test);
      state = FolderState::ConfigReadOnly;
      return std::nullopt;
    }
    if (FsError error = files_.ReplaceFile(test, config); error != FsError::Ok) {
      files_.DeleteFile(test);
      if (error == FsError::AccessDenied) {
        state = FolderState::ConfigReadOnly;
        return std::nullopt;
      }
      return std::make_pair("could not be replaced", error);
    }
    return std::nullopt;
  }

  void AddProblem(const std::string& title, const std::string& config, const std::string& reason) {
    ++problems_;
    list_.AddItem(" " + title);
    list_.AddItem(" " + config);
    list_.AddItem(reason);
    list_.AddItem(kRuler);
  }

  void ReportFileError(const std::string& folder, const std::string& config, const char* what,
                       FsError error) {
    const std::string file = config.substr(config.rfind('\\') + 1);
    AddProblem(folder.substr(folder.rfind('\\') + 1), config,
               " " + file + " " + what + ": " + DescribeFsError(error));
  }

  FileSystem& files_;
  CheckList& list_;
  std::string simulator_folder_;
  int problems_ = 0;
  std::vector<std::string> passed_;
};

}  // namespace

std::string StripTitleQuotes(const std::string& line) {
  if (!IsTitleLine(line) || !Contains(line, "\"")) return line;
  std::string out;
  for (char c : Trim(line)) {
    if (c != '"') out += c;
  }
  return out;
}

std::optional<int> RunDatabaseCheck(Registry& registry, FileSystem& files, Dialogs& dialogs,
                                    CheckList& list) {
  const auto paths = LocateSimulator(SimProgram::DbCheck, registry, files, dialogs);
  if (!paths) return std::nullopt;
  DatabaseCheck check(files, list, paths->simulator_folder);
  if (auto root = ReadAircraftRoot(files, *paths, kFirstRootKey)) check.CheckRoot(*root, 1);
  if (auto root = ReadAircraftRoot(files, *paths, kSecondRootKey)) check.CheckRoot(*root, 2);

  if (check.problems() == 0) list.AddItem("No errors found in the database");
  for (const char* line : {" ", " ", "The following airplanes were seen by GONDIVAR :", " "}) {
    list.AddItem(line);
  }
  for (const std::string& title : check.passed()) list.AddItem(title);
  if (check.passed().empty()) list.AddItem(" No aircraft passed the check");
  return check.problems();
}

}  // namespace gv
