#pragma once
// The editor's main window helper_gui: the lists "Aircrafts" and "Cameras" under their labels,
// and the six buttons on the right, from standard controls in a modeless dialog. It shows what
// the editor's core tells it and reports the user's clicks, selections and focus changes to
// the core.
#include <array>
#include <functional>

#include "ports/editor_form.h"
#include "win32/win32_api.h"

namespace gv {

class HelperGuiWindow : public EditorForm {
 public:
  HelperGuiWindow() = default;
  ~HelperGuiWindow() override;
  HelperGuiWindow(const HelperGuiWindow&) = delete;
  HelperGuiWindow& operator=(const HelperGuiWindow&) = delete;

  // The program's run: makes the window and its controls, hidden, and calls `load`, which may
  // show it; then hands the user's input to the window and `events` until the window is
  // unloaded. `load` answers false to end at once. Returns the program's exit code.
  int Run(HINSTANCE instance, EditorFormEvents& events, std::function<bool()> load);
  HWND window() const { return window_; }

  void Show() override;
  void Unload() override;
  void AddItem(EditorControl list, const std::string& text) override;
  void RemoveItem(EditorControl list, int index) override;
  void SetItemText(EditorControl list, int index, const std::string& text) override;
  void ClearItems(EditorControl list) override;
  void SelectItem(EditorControl list, int index) override;
  void EnableControl(EditorControl control, bool enabled) override;
  void SetFocus(EditorControl control) override;
  void EnableWindow(bool enabled) override;

 private:
  // The selection of a list as the core last knew it, and whether the mouse has pressed on the
  // list since a selection was last reported. A click on an entry is reported once, also one
  // on the entry already selected: the list box tells of a new selection on the button's press
  // and again on its release, and of an unchanged one only on the release.
  struct ListSelection {
    int selected = -1;
    bool pressed = false;
  };

  static INT_PTR CALLBACK DialogProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
  bool Create(HWND window);
  INT_PTR HandleMessage(UINT message, WPARAM wparam, LPARAM lparam);
  void Command(int id, int code);
  HWND Control(EditorControl control) const { return controls_[static_cast<int>(control)]; }
  ListSelection& Selection(EditorControl list);
  void RememberSelection(EditorControl list);

  EditorFormEvents* events_ = nullptr;
  std::function<bool()> load_;
  HBRUSH background_ = nullptr;
  HWND window_ = nullptr;
  std::array<HWND, kEditorControls> controls_{};
  ListSelection aircrafts_;
  ListSelection cameras_;
  // While the window carries out the core's own calls, the notices they cause are not the
  // user's doing and are not reported.
  int applying_ = 0;
};

}  // namespace gv
