// A keys file of any content: no two actions end on one key, an action not chosen keeps its
// default, a fallback is the action's default and no action's key, every key reads back from
// its name, each problem names its file and line, and notes after ";" change nothing.
#include <string>

#include "fuzz_check.h"
#include "pilot_keys.h"
#include "simenv/text_lines.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text = gv::AsText(data, size);
  const std::string path = "C:\\Gondivar\\Gondivar-keys.ini";
  const gv::PilotKeys keys = gv::ReadPilotKeys(text, path);
  for (int a = 0; a < gv::kActionCount; ++a) {
    const gv::ActionKeys& action = keys.keys[a];
    const gv::KeyChord default_chord = gv::kHotkeyRows[a].Default();
    for (int b = a + 1; b < gv::kActionCount; ++b) {
      GV_FUZZ_CHECK(!(keys.keys[b].chord == action.chord));
    }
    GV_FUZZ_CHECK(action.chosen || action.chord == default_chord);
    GV_FUZZ_CHECK(!action.fallback || (action.chosen && *action.fallback == default_chord &&
                                       !(action.chord == default_chord)));
    if (action.fallback) {
      for (const gv::ActionKeys& other : keys.keys) {
        GV_FUZZ_CHECK(!(other.chord == *action.fallback));
      }
    }
    const auto read = gv::ChordOfName(gv::ChordName(action.chord));
    GV_FUZZ_CHECK(read && *read == action.chord);
    GV_FUZZ_CHECK(gv::ReservedBecause(action.chord).empty() || !action.chosen);
  }
  const std::vector<std::string> lines = gv::SplitLines(text);
  // A line tells at most two problems: set again, and a key another action has.
  GV_FUZZ_CHECK(keys.problems.size() <= 2 * lines.size());
  for (const std::string& problem : keys.problems) {
    GV_FUZZ_CHECK(gv::StartsWith(problem, "failed: " + path + " line "));
  }

  std::string noted;
  for (const std::string& line : lines) noted += line + " ;TURN_LEFT=Ctrl+Alt+J\r\n";
  const gv::PilotKeys with_notes = gv::ReadPilotKeys(noted, path);
  GV_FUZZ_CHECK(with_notes.problems == keys.problems);
  for (int a = 0; a < gv::kActionCount; ++a) {
    GV_FUZZ_CHECK(with_notes.keys[a].chord == keys.keys[a].chord);
    GV_FUZZ_CHECK(with_notes.keys[a].chosen == keys.keys[a].chosen);
  }
  return 0;
}
