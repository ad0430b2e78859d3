#include "fake/fake_window_messages.h"

namespace gv {
namespace {

// Queued hotkey messages are tagged with their window, apart from other posted input.
constexpr std::uint64_t kHotkeyTag = 1ull << 62;

}  // namespace

void FakeWindowMessages::PressKey(Modifiers modifiers, Key key, std::int64_t ms) {
  loop_.PostAt(ms, [this, modifiers, key] {
    const auto found = hotkeys_.find({modifiers, key});
    if (found == hotkeys_.end()) {
      keys_to_others.emplace_back(modifiers, key);
      return;
    }
    const Hotkey hotkey = found->second;
    const WindowMessage message{hotkey.window, true, kHotkeyMessage,
                                static_cast<std::uintptr_t>(hotkey.id), 0};
    loop_.Post([this, message] { Send(message); }, kHotkeyTag | hotkey.window);
  });
}

std::intptr_t FakeWindowMessages::Send(const WindowMessage& message) {
  return CallProcedure(CurrentProcedure(message.window), message);
}

int FakeWindowMessages::AtomReferences() const {
  int references = 0;
  for (const auto& [text, atom] : atoms_) references += atom.second;
  return references;
}

bool FakeWindowMessages::Registered(Modifiers modifiers, Key key) const {
  return hotkeys_.count({modifiers, key}) != 0;
}

bool FakeWindowMessages::HasOwnProcedure(WindowHandle window) const {
  const auto current = current_.find(window);
  return current == current_.end() || current->second == own_.at(window);
}

std::uint16_t FakeWindowMessages::AddGlobalAtom(const std::string& text) {
  if (refuse_atoms) {
    last_error_ = 8;  // not enough memory
    return 0;
  }
  auto& atom = atoms_[text];
  if (atom.second++ == 0) atom.first = next_atom_++;
  return atom.first;
}

void FakeWindowMessages::DeleteGlobalAtom(std::uint16_t atom) {
  for (auto it = atoms_.begin(); it != atoms_.end(); ++it) {
    if (it->second.first != atom) continue;
    if (--it->second.second == 0) atoms_.erase(it);
    return;
  }
}

bool FakeWindowMessages::RegisterHotkey(WindowHandle window, int id, Modifiers modifiers,
                                        Key key) {
  if (keys_of_other_programs.count({modifiers, key}) || hotkeys_.count({modifiers, key})) {
    last_error_ = kHotkeyTaken;
    return false;
  }
  hotkeys_[{modifiers, key}] = Hotkey{window, id};
  return true;
}

bool FakeWindowMessages::UnregisterHotkey(WindowHandle window, int id) {
  if (refuse_unregister) {
    last_error_ = 5;  // access denied
    return false;
  }
  for (auto it = hotkeys_.begin(); it != hotkeys_.end(); ++it) {
    if (it->second.window == window && it->second.id == id) {
      hotkeys_.erase(it);
      return true;
    }
  }
  last_error_ = kHotkeyNotRegistered;
  return false;
}

void FakeWindowMessages::RemoveQueuedHotkeys(WindowHandle window) {
  loop_.RemoveArrived(kHotkeyTag | window);
}

ProcedureHandle FakeWindowMessages::CurrentProcedure(WindowHandle window) {
  if (!own_.count(window)) {
    // A window's own procedure takes every message and keeps it for the test to look at.
    const ProcedureHandle own = next_procedure_++;
    procedures_[own] = [this](const WindowMessage& message) {
      reached_own_procedure.push_back(message);
      return std::intptr_t{0};
    };
    own_[window] = own;
    current_[window] = own;
  }
  return current_[window];
}

ProcedureHandle FakeWindowMessages::ReplaceProcedure(WindowHandle window,
                                                     WindowProcedure procedure) {
  const ProcedureHandle previous = CurrentProcedure(window);
  const ProcedureHandle replacement = next_procedure_++;
  procedures_[replacement] = std::move(procedure);
  current_[window] = replacement;
  return previous;
}

void FakeWindowMessages::RestoreProcedure(WindowHandle window, ProcedureHandle previous) {
  CurrentProcedure(window);
  if (procedures_.count(previous)) current_[window] = previous;
}

std::intptr_t FakeWindowMessages::CallProcedure(ProcedureHandle previous,
                                                const WindowMessage& message) {
  const auto found = procedures_.find(previous);
  if (found == procedures_.end()) return 0;
  const WindowProcedure procedure = found->second;  // it may replace itself meanwhile
  return procedure(message);
}

}  // namespace gv
