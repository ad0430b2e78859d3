#include "hotkey_table.h"

namespace gv {

const HotkeyRow& RowOf(KeyAction action) {
  for (const HotkeyRow& row : kHotkeyRows) {
    if (row.action == action) return row;
  }
  return kHotkeyRows[0];  // every action has its row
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
  if (!messages_.RegisterHotkey(s.window, s.id, row.modifiers, row.key)) {
    messages_.DeleteGlobalAtom(s.id);
    s.id = 0;
    return;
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
