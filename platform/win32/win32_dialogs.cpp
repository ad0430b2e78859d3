#include "win32/win32_dialogs.h"

#include "win32/win32_api.h"
#include "win32/win32_event_loop.h"

namespace gv {

void Win32Dialogs::ShowMessage(const std::string& title, const std::string& text,
                               MessageIcon icon) {
  const UINT icon_style = icon == MessageIcon::Warning       ? MB_ICONWARNING
                          : icon == MessageIcon::Information ? MB_ICONINFORMATION
                                                             : 0;
  // No owner: the programs show these boxes before or after their windows exist, and the box
  // must come to the front over the simulator.
  const Win32EventLoop::SystemLoopScope scope(loop_);
  MessageBoxA(nullptr, text.c_str(), title.c_str(),
              MB_OK | icon_style | MB_SETFOREGROUND | MB_TASKMODAL);
}

bool Win32Dialogs::AskOkCancel(const std::string& title, const std::string& text) {
  const Win32EventLoop::SystemLoopScope scope(loop_);
  return MessageBoxA(nullptr, text.c_str(), title.c_str(),
                     MB_OKCANCEL | MB_SETFOREGROUND | MB_TASKMODAL) == IDOK;
}

}  // namespace gv
