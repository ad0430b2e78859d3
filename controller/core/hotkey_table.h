#pragma once
// The hotkey table: one row for each action the controller takes a key for (its default key and
// modifiers, what it does, when it is held), the keys each action takes (its default or the
// pilot's own, pilot_keys.h), and thirteen slots, each a window that owns a system-wide hotkey
// (Form1 for the sleep toggle, a hidden text box for each other action), the hotkey's identifier
// (a global atom) and the window procedure that the key's procedure replaced. While a key is held
// it reaches no other program; its presses come to its procedure. The registration and the keys'
// procedures read the same rows: a key of the pilot's acts as the default key of its row.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>

#include "ports/controller_form.h"
#include "ports/window_messages.h"

namespace gv {

// What a key does; the rows below are in this order.
enum class KeyAction {
  SleepToggle,
  TiltDown,
  StepBack,
  PanLeft,
  AimAtAircraft,
  PanRight,
  TiltUp,
  StepForward,
  Faster,
  Slower,
  ZoomSave,
  DirectionSwitch,
};
inline constexpr int kActionCount = 12;

// When a key is held, besides a window of the simulator in front, which every key needs: while
// another program is in front every key reaches that program.
enum class HeldWhen {
  Always,           // awake or asleep
  Awake,            // not in sleep mode
  AwakeWithDigits,  // not in sleep mode, and the settings give the keypad's digits (NUMPAD=1)
};

// A key with the modifiers held with it.
struct KeyChord {
  Modifiers modifiers = Modifiers::None;
  Key key = Key::Tab;
  friend bool operator==(const KeyChord&, const KeyChord&) = default;
};

struct HotkeyRow {
  int slot;  // 1: Form1; n: the text box Text(n - 1)
  Key key;   // the default key and modifiers
  Modifiers modifiers;
  KeyAction action;
  HeldWhen held;
  bool needs_adjust_mode;  // acts only while the camera may be moved
  bool stops_tracker;      // Timer_aircraft stops while the action runs
  int wait_ms;             // the procedure waits this long before it returns

  KeyChord Default() const { return {modifiers, key}; }
};

inline constexpr HotkeyRow kHotkeyRows[] = {
    {1, Key::Tab, Modifiers::Shift, KeyAction::SleepToggle, HeldWhen::Always, false, false, 0},
    {2, Key::NumPad2, Modifiers::None, KeyAction::TiltDown, HeldWhen::AwakeWithDigits, true,
     true, 0},
    {3, Key::NumPad3, Modifiers::None, KeyAction::StepBack, HeldWhen::AwakeWithDigits, false,
     true, 0},
    {4, Key::NumPad4, Modifiers::None, KeyAction::PanLeft, HeldWhen::AwakeWithDigits, true, true,
     0},
    {5, Key::NumPad5, Modifiers::None, KeyAction::AimAtAircraft, HeldWhen::AwakeWithDigits, true,
     false, 200},
    {6, Key::NumPad6, Modifiers::None, KeyAction::PanRight, HeldWhen::AwakeWithDigits, true,
     true, 0},
    {7, Key::NumPad8, Modifiers::None, KeyAction::TiltUp, HeldWhen::AwakeWithDigits, true, true,
     0},
    {8, Key::NumPad9, Modifiers::None, KeyAction::StepForward, HeldWhen::AwakeWithDigits, false,
     true, 0},
    {9, Key::NumPadPlus, Modifiers::None, KeyAction::Faster, HeldWhen::Awake, false, false, 60},
    {10, Key::NumPadMinus, Modifiers::None, KeyAction::Slower, HeldWhen::Awake, false, false,
     60},
    {11, Key::NumPadMultiply, Modifiers::None, KeyAction::ZoomSave, HeldWhen::Awake, false, false,
     0},
    // Slot 12 (Text11) has no row: it owns no hotkey.
    {13, Key::NumPadDivide, Modifiers::None, KeyAction::DirectionSwitch, HeldWhen::Awake, false,
     false, 60},
};

// The row of an action.
const HotkeyRow& RowOf(KeyAction action);

// The keys of an action: the chord it takes, and the one it takes instead while another program
// holds that chord (its default, when the chord is the pilot's and the default no other
// action's).
struct ActionKeys {
  KeyChord chord;
  std::optional<KeyChord> fallback;
  bool chosen = false;  // the chord is the pilot's own
};
using KeyAssignment = std::array<ActionKeys, kActionCount>;  // by KeyAction
// Every action on its default key.
KeyAssignment DefaultKeys();

struct HotkeySlot {
  WindowHandle window = 0;
  std::uint16_t id = 0;  // 0: the slot holds no identifier
  ProcedureHandle previous = 0;
  bool held = false;  // its hotkey is registered and its procedure in place
  KeyChord chord;     // the one held, while it is
  // The chord that the last take of the slot found another program holding; none when it got it.
  std::optional<KeyChord> refused;
};

// A chord that another program (or Windows) holds: the system's error number, and the chord the
// action took instead, if any.
struct RefusedKey {
  const HotkeyRow& row;
  KeyChord chord;
  std::uint32_t error;
  std::optional<KeyChord> instead;
};
inline constexpr int kHotkeySlots = 13;
// Every slot's identifier is an atom of this text; the slots hold the same number and are told
// apart by the windows that own them.
inline constexpr char kHotkeyAtomText[] = "-16385";

class HotkeyTable {
 public:
  // `show_failure` shows the pilot a call of the system that failed ("UnRegisterHotKey()"),
  // with the system's error number.
  // `refused` hears of each chord that another program holds when the table takes it.
  HotkeyTable(WindowMessages& messages, ControllerForm& form,
              std::function<void(const char* call)> show_failure,
              std::function<void(const RefusedKey&)> refused)
      : messages_(messages),
        form_(form),
        show_failure_(std::move(show_failure)),
        refused_(std::move(refused)) {}

  // The keys each action takes from now on; set before the first hold.
  void SetKeys(const KeyAssignment& keys) { keys_ = keys; }
  const ActionKeys& KeysOf(const HotkeyRow& row) const {
    return keys_[static_cast<int>(row.action)];
  }

  // An atom for the slot of every row; false when one cannot be added, after its failure is
  // shown and the atoms added are given back.
  bool AddAtoms();
  // Holds the key of each row that `wanted` wants, with the procedure `procedure_of` gives for
  // the row, and lets go of the key of each other row, its window getting its procedure back.
  // A key another program holds stays with it: its slot gives its atom back and tries a fresh
  // one the next time the key is wanted.
  void Hold(const std::function<bool(const HotkeyRow&)>& wanted,
            const std::function<WindowProcedure(const HotkeyRow&)>& procedure_of);
  // The end: every key held is let go, and every atom given back.
  void GiveBack();

  bool Held(const HotkeyRow& row) const { return slots_[row.slot].held; }
  const HotkeySlot& SlotOf(const HotkeyRow& row) const { return slots_[row.slot]; }
  // For a key's procedure: whether `message` is the row's hotkey. Any other message it hands
  // on to the procedure the key's replaced, and returns what that returns.
  bool IsHotkeyOf(const HotkeyRow& row, const WindowMessage& message) const {
    return message.is_hotkey && message.first == slots_[row.slot].id;
  }
  std::intptr_t HandOn(const HotkeyRow& row, const WindowMessage& message) {
    return messages_.CallProcedure(slots_[row.slot].previous, message);
  }
  // Drops the presses of the row's key that queued up meanwhile.
  void DropQueued(const HotkeyRow& row) { messages_.RemoveQueuedHotkeys(slots_[row.slot].window); }

  const HotkeySlot& SlotForTesting(int slot) const { return slots_[slot]; }

 private:
  void Take(const HotkeyRow& row, WindowProcedure procedure);
  void LetGo(const HotkeyRow& row);

  WindowMessages& messages_;
  ControllerForm& form_;
  std::function<void(const char* call)> show_failure_;
  std::function<void(const RefusedKey&)> refused_;
  KeyAssignment keys_ = DefaultKeys();
  std::array<HotkeySlot, kHotkeySlots + 1> slots_{};  // slots 1 to 13
};

}  // namespace gv
