#include "hotkey_table.h"

namespace gv {
namespace {

// The key of each slot: with Shift for slot 1, else without modifier. Slots 2 to 8 are the
// keypad's digits; slot 12 has none.
constexpr Key kSlotKeys[kHotkeySlots + 1] = {
    {},                   // no slot 0
    Key::Tab,             // 1: Form1, the sleep toggle
    Key::NumPad2,         // 2: tilt down
    Key::NumPad3,         // 3: step back
    Key::NumPad4,         // 4: pan left
    Key::NumPad5,         // 5: aim at the aircraft
    Key::NumPad6,         // 6: pan right
    Key::NumPad8,         // 7: tilt up
    Key::NumPad9,         // 8: step forward
    Key::NumPadPlus,      // 9: faster
    Key::NumPadMinus,     // 10: slower
    Key::NumPadMultiply,  // 11: the zoom save
    {},                   // 12: no hotkey
    Key::NumPadDivide,    // 13: the direction switch
};

}  // namespace

bool HotkeyTable::AddAtoms() {
  for (int slot = 1; slot <= kHotkeySlots; ++slot) {
    const std::uint16_t atom = messages_.AddGlobalAtom(kHotkeyAtomText);
    if (atom == 0) {
      show_failure_("GlobalAddAtomA()");
      for (int added = 1; added < slot; ++added) {
        messages_.DeleteGlobalAtom(slots_[added].id);
        slots_[added].id = 0;
      }
      return false;
    }
    slots_[slot].id = atom;
  }
  return true;
}

void HotkeyTable::TakeSleepToggle(WindowProcedure procedure) {
  HotkeySlot& sleep = slots_[kSleepSlot];
  sleep.window = form_.Window();
  if (messages_.RegisterHotkey(sleep.window, sleep.id, Modifiers::Shift, kSlotKeys[kSleepSlot])) {
    sleep.previous = messages_.ReplaceProcedure(sleep.window, std::move(procedure));
  } else {
    messages_.DeleteGlobalAtom(sleep.id);
    sleep.id = 0;
  }
}

bool HotkeyTable::TakeSlotHotkey(int slot, Modifiers modifiers, Key key,
                                 WindowProcedure procedure) {
  HotkeySlot& s = slots_[slot];
  // A slot whose registration failed gave its atom back; it takes a fresh one.
  if (s.id == 0) s.id = messages_.AddGlobalAtom(kHotkeyAtomText);
  if (s.id == 0) return false;
  if (!messages_.RegisterHotkey(s.window, s.id, modifiers, key)) {
    messages_.DeleteGlobalAtom(s.id);
    s.id = 0;
    return false;
  }
  s.previous = messages_.ReplaceProcedure(s.window, std::move(procedure));
  return true;
}

void HotkeyTable::RegisterRange(int first, int last,
                                const std::function<WindowProcedure(int slot)>& procedure_of) {
  for (int slot = first; slot <= last; ++slot) {
    if (slot == kUnusedSlot) continue;
    slots_[slot].window = form_.TextBox(slot - 1);
    TakeSlotHotkey(slot, Modifiers::None, kSlotKeys[slot], procedure_of(slot));
  }
}

void HotkeyTable::RegisterKeypad(bool digits,
                                 const std::function<WindowProcedure(int slot)>& procedure_of) {
  if (digits) RegisterRange(2, 8, procedure_of);
  RegisterRange(9, 11, procedure_of);
  HotkeySlot& unused = slots_[kUnusedSlot];
  if (unused.id != 0) messages_.DeleteGlobalAtom(unused.id);
  unused.id = 0;
  RegisterRange(13, 13, procedure_of);
}

void HotkeyTable::UnregisterRange(int first, int last) {
  for (int slot = first; slot <= last; ++slot) {
    const HotkeySlot& s = slots_[slot];
    if (s.id != 0 && !messages_.UnregisterHotkey(s.window, s.id)) {
      show_failure_("UnRegisterHotKey()");
    }
  }
  for (int slot = first; slot <= last; ++slot) {
    const HotkeySlot& s = slots_[slot];
    if (s.previous != 0) messages_.RestoreProcedure(s.window, s.previous);
  }
}

void HotkeyTable::UnregisterKeypad(bool digits) {
  if (digits) UnregisterRange(2, 8);
  UnregisterRange(9, 13);
}

void HotkeyTable::GiveBack(bool keypad_registered, bool digits) {
  const HotkeySlot& sleep = slots_[kSleepSlot];
  if (sleep.id != 0 && !messages_.UnregisterHotkey(sleep.window, sleep.id)) {
    show_failure_("UnRegisterHotKey()");
  }
  if (sleep.previous != 0) messages_.RestoreProcedure(sleep.window, sleep.previous);
  if (keypad_registered) UnregisterKeypad(digits);
  for (HotkeySlot& slot : slots_) {
    if (slot.id != 0) messages_.DeleteGlobalAtom(slot.id);
  }
}

}  // namespace gv
