#pragma once
// Global atoms, hotkeys and replaced window procedures on Windows.
#include <map>

#include "win32/win32_api.h"
#include "ports/window_messages.h"

namespace gv {

class Win32WindowMessages : public WindowMessages {
 public:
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
  static LRESULT CALLBACK Trampoline(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
  // Keeps the error of a call that failed: a later successful call may leave a stale value.
  bool Failed();

  std::uint32_t last_error_ = 0;
};

}  // namespace gv
