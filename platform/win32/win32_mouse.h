#pragma once
// The low-level mouse hook and the cursor on Windows.
#include "ports/mouse.h"
#include "win32/win32_api.h"

namespace gv {

class Win32Mouse : public Mouse {
 public:
  ~Win32Mouse() override { RemoveHook(); }

  bool InstallHook(MouseHookProcedure procedure) override;
  std::intptr_t CallNextHook(int code, const MouseEvent& event) override;
  bool RemoveHook() override;
  ScreenPoint GetCursorPos() override;
  void SetCursorPos(ScreenPoint point) override;

 private:
  static LRESULT CALLBACK HookProc(int code, WPARAM wparam, LPARAM lparam);
};

}  // namespace gv
