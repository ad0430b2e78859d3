#pragma once
// The hotkey table: thirteen slots, each a window that owns a system-wide hotkey (Form1 for
// Shift+Tab, a hidden text box for each key of the keypad), the hotkey's identifier (a global
// atom) and the window procedure that the slot's procedure replaced. While a slot's hotkey is
// registered the key reaches no other program; its presses come to the slot's procedure.
#include <array>
#include <cstdint>
#include <functional>

#include "ports/controller_form.h"
#include "ports/window_messages.h"

namespace gv {

struct HotkeySlot {
  WindowHandle window = 0;
  std::uint16_t id = 0;  // 0: the slot holds no hotkey
  ProcedureHandle previous = 0;
};
inline constexpr int kHotkeySlots = 13;
inline constexpr int kSleepSlot = 1;   // Shift+Tab on Form1
inline constexpr int kZoomSlot = 11;   // NumPad *
inline constexpr int kUnusedSlot = 12; // Text11 owns no hotkey
// Every slot's identifier is an atom of this text; the slots hold the same number and are told
// apart by the windows that own them.
inline constexpr char kHotkeyAtomText[] = "-16385";

class HotkeyTable {
 public:
  // `show_failure` shows the pilot a call of the system that failed ("UnRegisterHotKey()"),
  // with the system's error number.
  HotkeyTable(WindowMessages& messages, ControllerForm& form,
              std::function<void(const char* call)> show_failure)
      : messages_(messages), form_(form), show_failure_(std::move(show_failure)) {}

  // An atom for every slot; false when one cannot be added, after its failure is shown and the
  // atoms added are given back.
  bool AddAtoms();
  // Shift+Tab on Form1, whose procedure becomes `procedure`. When another program holds
  // Shift+Tab the slot gives its atom back and there is no sleep toggle.
  void TakeSleepToggle(WindowProcedure procedure);
  // The keypad's keys, each on its text box with the slot's procedure from `procedure_of`; the
  // digits only with `digits`.
  void RegisterKeypad(bool digits, const std::function<WindowProcedure(int slot)>& procedure_of);
  void UnregisterKeypad(bool digits);
  // The end: Shift+Tab and the procedure of Form1, the keypad's keys when they are registered,
  // and every atom.
  void GiveBack(bool keypad_registered, bool digits);

  // For a slot's procedure: whether `message` is the slot's hotkey. Any other message it hands
  // on to the procedure the slot replaced, and returns what that returns.
  bool IsHotkeyOf(int slot, const WindowMessage& message) const {
    return message.is_hotkey && message.first == slots_[slot].id;
  }
  std::intptr_t HandOn(int slot, const WindowMessage& message) {
    return messages_.CallProcedure(slots_[slot].previous, message);
  }
  // Drops the presses of the slot's key that queued up meanwhile.
  void DropQueued(int slot) { messages_.RemoveQueuedHotkeys(slots_[slot].window); }

  const HotkeySlot& SlotForTesting(int slot) const { return slots_[slot]; }

 private:
  bool TakeSlotHotkey(int slot, Modifiers modifiers, Key key, WindowProcedure procedure);
  void RegisterRange(int first, int last,
                     const std::function<WindowProcedure(int slot)>& procedure_of);
  void UnregisterRange(int first, int last);

  WindowMessages& messages_;
  ControllerForm& form_;
  std::function<void(const char* call)> show_failure_;
  std::array<HotkeySlot, kHotkeySlots + 1> slots_{};  // slots 1 to 13
};

}  // namespace gv
