#include "database_check.h"

#include <vector>

#include "simenv/catalogue.h"
#include "simenv/file_checks.h"
#include "simenv/safe_rewrite.h"
#include "simenv/sim_folders.h"
#include "simenv/text_lines.h"

namespace gv {
namespace {

const std::string kRuler(151, '-');

enum class FolderState { Writable, FolderWriteProtected, ConfigReadOnly };

// The write tests that an earlier check left in `folder` (it ended between the copy and the
// rename) before the one just `created`: a file of such a name that holds what a check writes
// there (one of `ours`) goes; one with anything else is somebody else's and stays.
void RemoveLeftWriteTests(FileSystem& files, const std::string& folder,
                          const std::string& created, std::vector<std::string_view> ours) {
  for (int i = 0; i < 100; ++i) {
    const std::string path = folder + kWriteTestStem + (i == 0 ? "" : std::to_string(i)) +
                             kWriteTestExtension;
    if (path == created) return;
    std::string bytes;
    if (files.ReadFile(path, bytes) != FsError::Ok) continue;
    for (const std::string_view mine : ours) {
      if (bytes == mine) {
        files.DeleteFile(path);
        break;
      }
    }
  }
}

class DatabaseCheck {
 public:
  DatabaseCheck(FileSystem& files, CheckList& list) : files_(files), list_(list) {}

  // `mark` follows each title and folder name of the installation in the list.
  void CheckInstallation(const SimPaths& paths, const std::string& mark) {
    mark_ = mark;
    for (const AircraftRoot& root : ReadAircraftRoots(files_, paths)) CheckRoot(root);
  }

  // The heading and the titles that passed, after every problem: `problems_before` were listed
  // before the aircraft's (the working folders').
  void ListPassed(int problems_before) {
    if (problems_before + problems_ == 0) list_.AddItem("No errors found in the database");
    for (const char* line : {" ", " ", "The following airplanes were seen by GONDIVAR :", " "}) {
      list_.AddItem(line);
    }
    for (const std::string& title : passed_) list_.AddItem(title);
    if (passed_.empty()) list_.AddItem(" No aircraft passed the check");
  }

  int problems() const { return problems_; }

 private:
  void CheckRoot(const AircraftRoot& root) {
    // Unlike the catalogue scan, no folder's trouble ends the check of the others.
    ForEachAircraftFolder(files_, root, [&](const AircraftFolder& folder) {
      CheckFolder(folder, root);
      return true;
    });
  }

  void CheckFolder(const AircraftFolder& aircraft, const AircraftRoot& root) {
    // Files are opened through the root as fsx.cfg writes it; the list names them as the
    // catalogue does.
    const std::string& name = aircraft.name;
    const std::string& folder = aircraft.path;
    const std::string& shown_folder = aircraft.named;
    // The listing shows "?" for each character the code page cannot hold; no path built from
    // such a name reaches the folder.
    if (Contains(name, "?")) {
      return AddProblem(" " + name, shown_folder,
                        " Aircraft folder name cannot be written in the system code page");
    }
    bool has_panel = false;
    for (const char* panel : {"\\panel\\panel.cfg", "\\panel.normal\\panel.cfg"}) {
      if (has_panel) break;
      if (FsError error = TestFileExists(files_, folder + panel, has_panel); error != FsError::Ok) {
        return ReportFolderError(name, shown_folder, error);
      }
    }
    if (!has_panel) return;
    FsError error = FsError::Ok;
    const auto config = AircraftConfigPath(files_, folder, root.number, &error);
    if (error != FsError::Ok) return ReportFolderError(name, shown_folder, error);
    if (!config) return;
    const std::string shown_config = shown_folder + config->substr(config->rfind('\\'));

    FileText text;
    if (error = ReadFileText(files_, *config, text); error != FsError::Ok) {
      return ReportFileError(name, shown_config, "cannot be read", error);
    }
    // The simulator's own boats, vehicles and animals in the roots that hold them too.
    if (root.number >= kFirstRootWithOtherObjects &&
        IsNonAircraftCategory(GeneralCategory(text.text()))) {
      return;
    }

    // The write test is the rewrite itself: the new content goes into a new file in the
    // folder, which then takes the configuration file's place in one rename. So each file is
    // read, written and renamed once, and the folder is never without its configuration file.
    // A file without a Title line in quotes is written with its own bytes.
    LiveryTitleReader written_titles;
    std::string changed;
    const bool changes = text.Change(files_, [&](std::string_view line) {
      if (!QuotedTitleValue(line)) {
        written_titles.Take(line);
        return KeepLine();
      }
      LineEdit edit = ReplaceLine(StripTitleQuotes(line));
      written_titles.Take(edit.text);
      return edit;
    }, changed);
    const std::string& content = changes ? changed : text.bytes();
    std::string test;
    FolderState state = FolderState::Writable;
    error = WriteUnusedFile(files_, folder + "\\" + kWriteTestStem, kWriteTestExtension, content,
                            test);
    if (error == FsError::Ok) {
      RemoveLeftWriteTests(files_, folder + "\\", test, {content, text.bytes()});
    }
    if (error == FsError::AccessDenied) {
      state = FolderState::FolderWriteProtected;
    } else if (error != FsError::Ok) {
      return ReportFileError(name, shown_config, "could not be copied", error);
    } else if (error = files_.ReplaceFile(test, *config); error != FsError::Ok) {
      files_.DeleteFile(test);
      if (error != FsError::AccessDenied) {
        return ReportFileError(name, shown_config, "could not be replaced", error);
      }
      state = FolderState::ConfigReadOnly;
    }

    if (state == FolderState::Writable) {
      for (const std::string& title : written_titles.titles()) passed_.push_back(title + mark_);
      return;
    }
    for (const std::string& title : ReadLiveryTitles(text.text())) {
      AddProblem(" " + title, shown_config,
                 state == FolderState::FolderWriteProtected
                     ? " Aircraft directory is write protected"
                     : " Aircraft.cfg is read only !");
    }
  }

  void AddProblem(const std::string& title_item, const std::string& path,
                  const std::string& reason) {
    ++problems_;
    list_.AddItem(title_item + mark_);
    list_.AddItem(" " + path);
    list_.AddItem(reason);
    list_.AddItem(kRuler);
  }

  // A file of a folder that the check could not handle; the folder's name stands for its titles.
  void ReportFileError(const std::string& name, const std::string& config, const char* what,
                       FsError error) {
    const std::string file = config.substr(config.rfind('\\') + 1);
    AddProblem(" " + name, config, " " + file + " " + what + ": " + DescribeFsError(error));
  }

  void ReportFolderError(const std::string& name, const std::string& folder, FsError error) {
    AddProblem(" " + name, folder,
               std::string(" Aircraft folder cannot be checked: ") + DescribeFsError(error));
  }

  FileSystem& files_;
  CheckList& list_;
  std::string mark_;
  int problems_ = 0;
  std::vector<std::string> passed_;
};

}  // namespace

std::string StripTitleQuotes(std::string_view line) {
  if (!QuotedTitleValue(line)) return std::string(line);
  std::string out;
  for (char c : TrimView(line)) {
    if (c != '"') out += c;
  }
  return out;
}

int CheckWorkingFolder(Registry& registry, FileSystem& files, CheckList& list, Edition edition,
                       const std::string& mark) {
  FsError error = FsError::Ok;
  const auto folder = FindWorkingFolder(registry, files, &error, edition);
  std::string test;
  if (folder) {
    error = WriteUnusedFile(files, *folder + kWriteTestStem, kWriteTestExtension, "", test);
    if (error == FsError::Ok) {
      RemoveLeftWriteTests(files, *folder, test, {""});
      files.DeleteFile(test);
      return 0;
    }
  }
  const std::string tried = folder ? *folder : WorkingFolderParent(registry);
  list.AddItem(" GondiVar working folder" + mark);
  list.AddItem(" " + (tried.empty() ? std::string("(no Local AppData folder in the registry)")
                                    : tried));
  list.AddItem(OutsideCodePage(tried)
                   ? std::string(" Working folder cannot be reached: its name holds letters that"
                                 " the system's code page cannot hold")
                   : std::string(" Working folder cannot be written: ") + DescribeFsError(error));
  list.AddItem(kRuler);
  return 1;
}

int CheckDatabase(FileSystem& files, const SimPaths& paths, CheckList& list,
                  int problems_before) {
  DatabaseCheck check(files, list);
  check.CheckInstallation(paths, "");
  check.ListPassed(problems_before);
  return check.problems();
}

int CheckInstallations(Registry& registry, FileSystem& files,
                       const std::vector<SimPaths>& installations, CheckList& list) {
  DatabaseCheck check(files, list);
  int folder_problems = 0;
  for (const SimPaths& paths : installations) {
    const std::string mark = InstallationMark(paths, installations.size());
    folder_problems += CheckWorkingFolder(registry, files, list, paths.edition, mark);
    check.CheckInstallation(paths, mark);
  }
  // One list of what passed: the pilot reads the problems of both installations first.
  check.ListPassed(folder_problems);
  return folder_problems + check.problems();
}

std::optional<int> RunDatabaseCheck(Registry& registry, FileSystem& files, Dialogs& dialogs,
                                    CheckList& list) {
  const auto installations = LocateInstallations(SimProgram::DbCheck, registry, files, dialogs);
  if (installations.empty()) return std::nullopt;
  return CheckInstallations(registry, files, installations, list);
}

}  // namespace gv
