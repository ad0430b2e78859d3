#include "pilot_keys.h"

#include <algorithm>
#include <array>

#include "simenv/text_lines.h"

namespace gv {
namespace {

// In the order of KeyAction.
constexpr const char* kActionNames[kActionCount] = {
    "SLEEP_TOGGLE", "TILT_DOWN", "STEP_BACK", "TURN_LEFT", "LOOK_AT_AIRCRAFT", "TURN_RIGHT",
    "TILT_UP",      "STEP_FORWARD", "FASTER", "SLOWER", "ZOOM_SAVE", "DIRECTION_SWITCH",
};

struct NamedKey {
  Key key;
  const char* name;
};
// The keys that are not one of a run of letters, digits or F-keys.
constexpr NamedKey kNamedKeys[] = {
    {Key::Tab, "Tab"},
    {Key::NumPadMultiply, "NumPad *"},
    {Key::NumPadPlus, "NumPad +"},
    {Key::NumPadMinus, "NumPad -"},
    {Key::NumPadDivide, "NumPad /"},
    {Key::NumPadDecimal, "NumPad ."},
    {Key::Left, "Left"},
    {Key::Right, "Right"},
    {Key::Up, "Up"},
    {Key::Down, "Down"},
    {Key::PageUp, "PageUp"},
    {Key::PageDown, "PageDown"},
    {Key::Home, "Home"},
    {Key::End, "End"},
    {Key::Insert, "Insert"},
    {Key::Delete, "Delete"},
    {Key::Comma, "Comma"},
    {Key::Period, "Period"},
    {Key::Minus, "Minus"},
    {Key::Equals, "Equals"},
    {Key::Semicolon, "Semicolon"},
    {Key::Apostrophe, "Apostrophe"},
    {Key::Slash, "Slash"},
    {Key::Backslash, "Backslash"},
    {Key::LeftBracket, "LeftBracket"},
    {Key::RightBracket, "RightBracket"},
    {Key::Grave, "Grave"},
};

struct NamedModifier {
  Modifiers modifier;
  const char* name;
};
// In the order a chord's name gives them.
constexpr NamedModifier kNamedModifiers[] = {
    {Modifiers::Ctrl, "Ctrl"}, {Modifiers::Shift, "Shift"}, {Modifiers::Alt, "Alt"}};

// A name as it is compared: upper case, without blanks.
std::string Comparable(std::string_view text) {
  std::string out;
  for (const char c : UpperCase(text)) {
    if (c != ' ' && c != '\t') out += c;
  }
  return out;
}

// The name of a key of a run of keys (letters, digits): `prefix` and its character.
std::string InRange(Key key, Key first, std::string prefix, char first_char) {
  const int offset = static_cast<int>(key) - static_cast<int>(first);
  prefix.push_back(static_cast<char>(first_char + offset));
  return prefix;
}

}  // namespace

std::string KeyName(Key key) {
  if (key >= Key::NumPad0 && key <= Key::NumPad9) return InRange(key, Key::NumPad0, "NumPad ", '0');
  if (key >= Key::A && key <= Key::Z) return InRange(key, Key::A, "", 'A');
  if (key >= Key::Digit0 && key <= Key::Digit9) return InRange(key, Key::Digit0, "", '0');
  if (key >= Key::F1 && key <= Key::F11) {
    return std::string("F").append(
        std::to_string(static_cast<int>(key) - static_cast<int>(Key::F1) + 1));
  }
  for (const NamedKey& named : kNamedKeys) {
    if (named.key == key) return named.name;
  }
  return "?";
}

std::string ChordName(const KeyChord& chord) {
  std::string name;
  for (const NamedModifier& modifier : kNamedModifiers) {
    if (Holds(chord.modifiers, modifier.modifier)) name.append(modifier.name).append("+");
  }
  return name.append(KeyName(chord.key));
}

std::optional<KeyChord> ChordOfName(std::string_view text) {
  std::string rest = Comparable(text);
  KeyChord chord;
  // The modifiers first, each once and in any order: the rest is the key ("NumPad+" too).
  for (bool found = true; found;) {
    found = false;
    for (const NamedModifier& modifier : kNamedModifiers) {
      const std::string prefix = Comparable(modifier.name) + "+";
      if (Holds(chord.modifiers, modifier.modifier) || !StartsWith(rest, prefix)) continue;
      chord.modifiers = chord.modifiers | modifier.modifier;
      rest.erase(0, prefix.size());
      found = true;
    }
  }
  for (int k = 0; k < kKeyCount; ++k) {
    if (Comparable(KeyName(static_cast<Key>(k))) == rest) {
      chord.key = static_cast<Key>(k);
      return chord;
    }
  }
  return std::nullopt;
}

std::string ReservedBecause(const KeyChord& chord) {
  if (chord.key == Key::Tab && Holds(chord.modifiers, Modifiers::Alt)) {
    return "Alt with Tab is Windows' switch between programs";
  }
  if (chord.key == Key::F4 && chord.modifiers == Modifiers::Alt) {
    return "Alt+F4 closes the window in front";
  }
  return "";
}

const char* ActionName(KeyAction action) { return kActionNames[static_cast<int>(action)]; }

std::optional<KeyAction> ActionOfName(std::string_view name) {
  const std::string wanted = Comparable(name);
  for (int a = 0; a < kActionCount; ++a) {
    if (wanted == kActionNames[a]) return static_cast<KeyAction>(a);
  }
  return std::nullopt;
}

bool PilotKeys::AnyChosen() const {
  return std::any_of(keys.begin(), keys.end(), [](const ActionKeys& k) { return k.chosen; });
}

PilotKeys ReadPilotKeys(std::string_view text, const std::string& path) {
  struct Choice {
    KeyChord chord;
    int line;
  };
  std::array<std::optional<Choice>, kActionCount> chosen;
  PilotKeys result;
  const auto problem = [&](int line, const std::string& what) {
    result.problems.push_back("failed: " + path + " line " + std::to_string(line) + ": " + what);
  };
  const auto current = [&](int a) {
    return ChordName(chosen[a] ? chosen[a]->chord : kHotkeyRows[a].Default());
  };

  int number = 0;
  ForEachLine(text, [&](std::string_view line) {
    ++number;
    const std::string content = Trim(line.substr(0, line.find(';')));
    if (content.empty()) return true;
    const auto equals = content.find('=');
    if (equals == std::string::npos) {
      problem(number, "\"" + content + "\" is no line of the form NAME=KEY");
      return true;
    }
    const std::string name = Trim(std::string_view(content).substr(0, equals));
    const std::string value = Trim(std::string_view(content).substr(equals + 1));
    const auto action = ActionOfName(name);
    if (!action) {
      problem(number, "\"" + name + "\" is the name of no action");
      return true;
    }
    const int a = static_cast<int>(*action);
    const std::string action_name = kActionNames[a];
    const auto chord = ChordOfName(value);
    if (!chord) {
      problem(number, "\"" + value + "\" is no key: " + action_name + " keeps " + current(a));
      return true;
    }
    if (const std::string reason = ReservedBecause(*chord); !reason.empty()) {
      problem(number, ChordName(*chord) + " is Windows' (" + reason + "): " + action_name +
                          " keeps " + current(a));
      return true;
    }
    if (chosen[a]) {
      problem(number, action_name + " was set on line " + std::to_string(chosen[a]->line) +
                          " already: this line counts");
    }
    chosen[a] = Choice{*chord, number};
    return true;
  });

  // Two actions on one chord: the one whose default it is keeps it, else the earlier line's;
  // the other keeps its default, which may in turn be another's choice.
  std::array<KeyChord, kActionCount> assigned;
  for (int a = 0; a < kActionCount; ++a) {
    assigned[a] = chosen[a] ? chosen[a]->chord : kHotkeyRows[a].Default();
  }
  for (bool clash = true; clash;) {
    clash = false;
    for (int a = 0; a < kActionCount && !clash; ++a) {
      for (int b = a + 1; b < kActionCount && !clash; ++b) {
        if (!(assigned[a] == assigned[b])) continue;
        clash = true;
        const bool a_loses = chosen[a] && (!chosen[b] || chosen[a]->line > chosen[b]->line);
        const int loser = a_loses ? a : b;
        const int winner = a_loses ? b : a;
        problem(chosen[loser]->line,
                ChordName(assigned[loser]) + " of " + kActionNames[loser] + " is the key of " +
                    kActionNames[winner] +
                    (chosen[winner] ? " (line " + std::to_string(chosen[winner]->line) + ")"
                                    : std::string(" by default")) +
                    ": " + kActionNames[loser] + " keeps " +
                    ChordName(kHotkeyRows[loser].Default()));
        chosen[loser].reset();
        assigned[loser] = kHotkeyRows[loser].Default();
      }
    }
  }

  for (int a = 0; a < kActionCount; ++a) {
    ActionKeys& keys = result.keys[a];
    keys.chord = assigned[a];
    keys.chosen = chosen[a].has_value();
    if (!keys.chosen) continue;
    // Its default, while another program holds its own chord, unless another action has it.
    const KeyChord fallback = kHotkeyRows[a].Default();
    if (!(fallback == keys.chord) &&
        std::find(assigned.begin(), assigned.end(), fallback) == assigned.end()) {
      keys.fallback = fallback;
    }
  }
  return result;
}

}  // namespace gv
