#pragma once
// The pilot's own keys: "Gondivar-keys.ini" beside the program, a file of its own so that every
// "Gondivar.ini" reads as it always has (that file's loose rule would take a key named
// "NumPad4" for a NUMPAD line). One action a line, NAME=KEY, where KEY is the key's name with
// any of "Ctrl+", "Shift+" and "Alt+" before it; letter case and blanks do not count, and ";"
// begins a note. An action without a line keeps its default key. A line that cannot be used is
// told by its number and the reason, and its action keeps the key it has.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "hotkey_table.h"

namespace gv {

inline constexpr char kKeysFileName[] = "Gondivar-keys.ini";

// A key's and a chord's names as the pilot reads them: "NumPad 4", "Ctrl+Alt+J".
std::string KeyName(Key key);
std::string ChordName(const KeyChord& chord);
// The chord that `text` names; none when it names no key the controller can take.
std::optional<KeyChord> ChordOfName(std::string_view text);
// The reason a chord named in the file is not taken although it is a key: it is Windows' own;
// empty when it may be taken.
std::string ReservedBecause(const KeyChord& chord);

// An action's name in the file ("TURN_LEFT"), and the action of a name (in any letter case).
const char* ActionName(KeyAction action);
std::optional<KeyAction> ActionOfName(std::string_view name);

struct PilotKeys {
  KeyAssignment keys = DefaultKeys();
  // The log's lines for the lines that cannot be used, in the file's order.
  std::vector<std::string> problems;
  bool AnyChosen() const;
};

// The keys a keys file gives, `path` naming it in the problems. A chord that another action
// takes as well stays with the action whose key it is by default, else with the earlier line;
// the other action keeps its default key.
PilotKeys ReadPilotKeys(std::string_view text, const std::string& path);

}  // namespace gv
