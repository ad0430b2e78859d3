#pragma once
// Atoms, hotkeys and window procedures of the fake Windows. A key press a test makes comes to
// the window that holds it as a hotkey message in the queue, handled when the loop gets to
// it; a key no hotkey holds goes to the program in front (kept in keys_to_others).
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "fake/fake_event_loop.h"
#include "ports/window_messages.h"

namespace gv {

class FakeWindowMessages : public WindowMessages {
 public:
  explicit FakeWindowMessages(FakeEventLoop& loop) : loop_(loop) {}

  static constexpr std::uint32_t kHotkeyMessage = 0x0312;
  static constexpr std::uint32_t kHotkeyTaken = 1409;
  static constexpr std::uint32_t kHotkeyNotRegistered = 1419;

  // --- set-up ---
  bool refuse_atoms = false;
  bool refuse_unregister = false;
  std::set<std::pair<Modifiers, Key>> keys_of_other_programs;

  // --- input ---
  // A press of `key` with `modifiers` at `ms` on the clock.
  void PressKey(Modifiers modifiers, Key key, std::int64_t ms);
  // Sends `message` to its window's procedure now, as the system does for messages other than
  // hotkeys; returns the result.
  std::intptr_t Send(const WindowMessage& message);

  // --- inspection ---
  std::vector<std::pair<Modifiers, Key>> keys_to_others;
  // Messages that reached a window's own procedure (none of the replaced ones took them).
  std::vector<WindowMessage> reached_own_procedure;
  int AtomReferences() const;
  bool Registered(Modifiers modifiers, Key key) const;
  bool HasOwnProcedure(WindowHandle window) const;

  // --- the port ---
  std::uint16_t AddGlobalAtom(const std::string& text) override;
  void DeleteGlobalAtom(std::uint16_t atom) override;
  std::uint32_t LastErrorCode() override { return last_error_; }
  bool RegisterHotkey(WindowHandle window, int id, Modifiers modifiers, Key key) override;
  bool UnregisterHotkey(WindowHandle window, int id) override;
  void RemoveQueuedHotkeys(WindowHandle window) override;
  ProcedureHandle ReplaceProcedure(WindowHandle window, WindowProcedure procedure) override;
  void RestoreProcedure(WindowHandle window, ProcedureHandle previous) override;
  std::intptr_t CallProcedure(ProcedureHandle previous, const WindowMessage& message) override;

 private:
  struct Hotkey {
    WindowHandle window;
    int id;
  };
  ProcedureHandle CurrentProcedure(WindowHandle window);

  FakeEventLoop& loop_;
  std::uint32_t last_error_ = 0;
  std::map<std::string, std::pair<std::uint16_t, int>> atoms_;  // text: atom, references
  std::uint16_t next_atom_ = 0xC000;
  std::map<std::pair<Modifiers, Key>, Hotkey> hotkeys_;
  std::map<ProcedureHandle, WindowProcedure> procedures_;
  std::map<WindowHandle, ProcedureHandle> current_;
  std::map<WindowHandle, ProcedureHandle> own_;
  ProcedureHandle next_procedure_ = 1;
};

}  // namespace gv
