#pragma once
// The aircraft database check: every aircraft whose folder refuses new files or whose
// configuration file is read-only is listed with the reason, then the titles of all aircraft
// that passed. Writable configuration files lose the double quotes of their Title lines.
#include <optional>
#include <string>

#include "dialogs.h"
#include "file_system.h"
#include "registry.h"

namespace gv {

inline constexpr char kDbCheckCaption[] = "Korvalen 1.2";
inline constexpr char kWriteTestFileName[] = "Test.dat";

// The window's list.
class CheckList {
 public:
  virtual ~CheckList() = default;
  virtual void AddItem(const std::string& text) = 0;
};

// Korvalen's form of a Title line that holds a double quote: trimmed, every double quote
// removed. Other lines come back unchanged.
std::string StripTitleQuotes(const std::string& line);

// Runs the whole check into `list` and returns the number of problems listed; nothing when
// the simulator's folders cannot be found (the message has been shown and the program ends).
std::optional<int> RunDatabaseCheck(Registry& registry, FileSystem& files, Dialogs& dialogs,
                                    CheckList& list);

}  // namespace gv
