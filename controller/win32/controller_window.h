#pragma once
// The controller's main window Form1: minimised, with the lines that say what the controller
// does above its "Quit" button, the scroll list Ausgabe outside the visible area, and the hidden
// text boxes Text1 to Text12 that own the hotkeys.
#include <array>
#include <functional>
#include <string>

#include "ports/controller_form.h"
#include "win32/win32_api.h"

namespace gv {

inline constexpr char kControllerCaption[] = "GondiVar NG 3.5";

class ControllerWindow : public ControllerForm {
 public:
  static constexpr int kCommand1Id = 101;
  static constexpr int kAusgabeId = 102;
  static constexpr int kFirstTextId = 111;
  static constexpr int kStatusId = 103;

  explicit ControllerWindow(HINSTANCE instance) : instance_(instance) {}
  ~ControllerWindow() override;
  ControllerWindow(const ControllerWindow&) = delete;
  ControllerWindow& operator=(const ControllerWindow&) = delete;

  // Runs on a click of "Quit", and when the system asks the window to close.
  std::function<void()> on_quit;
  // Runs when the Windows session ends (log-off, shut-down): the program ends after it.
  std::function<void()> on_session_end;

  // Makes the window and its controls on the first call.
  bool Show() override;
  void EnableQuit() override;
  void SetStatusText(const std::string& text) override;
  WindowHandle Window() override { return reinterpret_cast<WindowHandle>(window_); }
  WindowHandle TextBox(int number) override;
  void AddAusgabeItem(const std::string& text) override;
  void RemoveAusgabeItem(int index) override;

 private:
  static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
  bool Create();

  HINSTANCE instance_;
  HWND window_ = nullptr;
  HWND quit_ = nullptr;
  HWND status_ = nullptr;
  HWND ausgabe_ = nullptr;
  std::array<HWND, 12> text_boxes_{};
};

}  // namespace gv
