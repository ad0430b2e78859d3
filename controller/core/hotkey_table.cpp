#include "hotkey_table.h"

#include <iterator>

namespace gv {

namespace {

constexpr bool RowsInTheOrderOfTheirActions() {
  for (int i = 0; i < kActionCount; ++i) {
    if (static_cast<int>(kHotkeyRows[i].action) != i) return false;
  }
  return std::size(kHotkeyRows) == kActionCount;
}
static_assert(RowsInTheOrderOfTheirActions());

}  // namespace

const HotkeyRow& RowOf(KeyAction action) { return kHotkeyRows[static_cast<int>(action)]; }

KeyAssignment DefaultKeys() {
  KeyAssignment keys;
  for (const HotkeyRow& row : kHotkeyRows) keys[static_cast<int>(row.action)].chord = row.Default();
  return keys;
}

bool HotkeyTable::AddAtoms() {
  for (const HotkeyRow& row : kHotkeyRows) {
    const std::uint16_t atom = messages_.AddGlobalAtom(kHotkeyAtomText);
    if (atom == 0) {
      show_failure_("GlobalAddAtomA()");
      for (HotkeySlot& slot : slots_) {
        if (slot.id != 0) messages_.DeleteGlobalAtom(slot.id);
        slot.id = 0;
      }
      return false;
    }
    slots_[row.slot].id = atom;
  }
  return true;
}

void HotkeyTable::Hold(const std::function<bool(const HotkeyRow&)>& wanted,
                       const std::function<WindowProcedure(const HotkeyRow&)>& procedure_of) {
  for (const HotkeyRow& row : kHotkeyRows) {
    const bool want = wanted(row);
    if (want && !Held(row)) Take(row, procedure_of(row));
    if (!want && Held(row)) LetGo(row);
  }
}

void HotkeyTable::Take(const HotkeyRow& row, WindowProcedure procedure) {
  HotkeySlot& s = slots_[row.slot];
  s.window = row.slot == 1 ? form_.Window() : form_.TextBox(row.slot - 1);
  // A slot whose registration failed gave its atom back; it takes a fresh one.
  if (s.id == 0) s.id = messages_.AddGlobalAtom(kHotkeyAtomText);
  if (s.id == 0) return;
  const ActionKeys& keys = KeysOf(row);
  const auto take = [&](const KeyChord& chord) {
    if (!messages_.RegisterHotkey(s.window, s.id, chord.modifiers, chord.key)) return false;
    s.chord = chord;
    return true;
  };
  s.refused.reset();
  if (!take(keys.chord)) {
    // Another program (or Windows) holds the chord: the action takes its default instead, when
    // it may, and tries its own again at the next take.
    const std::uint32_t error = messages_.LastErrorCode();
    s.refused = keys.chord;
    const bool instead = keys.fallback && take(*keys.fallback);
    if (refused_) {
      refused_({row, keys.chord, error, instead ? keys.fallback : std::nullopt});
    }
    if (!instead) {
      messages_.DeleteGlobalAtom(s.id);
      s.id = 0;
      return;
    }
  }
  s.previous = messages_.ReplaceProcedure(s.window, std::move(procedure));
  s.held = true;
}

void HotkeyTable::LetGo(const HotkeyRow& row) {
  HotkeySlot& s = slots_[row.slot];
  if (!messages_.UnregisterHotkey(s.window, s.id)) show_failure_("UnRegisterHotKey()");
  if (s.previous != 0) messages_.RestoreProcedure(s.window, s.previous);
  s.held = false;
}

void HotkeyTable::GiveBack() {
  Hold([](const HotkeyRow&) { return false; }, nullptr);
  for (HotkeySlot& slot : slots_) {
    if (slot.id != 0) messages_.DeleteGlobalAtom(slot.id);
    slot.id = 0;
  }
}

}  // namespace gv
