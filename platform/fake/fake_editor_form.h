#pragma once
// The camera editor's window in the fake Windows: it shows what the core told it, and lets a
// test act as the user would, with the events the real window reports in the order the system
// sends them.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "ports/editor_form.h"

namespace gv {

class FakeEditorForm : public EditorForm {
 public:
  struct List {
    std::vector<std::string> items;
    int selected = -1;
  };

  EditorFormEvents* events = nullptr;  // the core; set by the test
  bool shown = false;
  bool unloaded = false;
  bool window_enabled = true;
  std::optional<EditorControl> focus;
  std::array<bool, kEditorControls> enabled{};  // none until the core enables it
  List aircrafts;
  List cameras;

  // --- the user; each returns false, doing nothing, when the window takes no input (not
  // shown, unloaded, disabled) or the control is disabled ---
  // The button takes the focus, then its click is reported.
  bool Click(EditorControl button);
  // The list takes the focus (reported when it did not have it), then entry `index` is
  // selected and reported. Also false for an index the list does not hold.
  bool ClickItem(EditorControl list, int index);
  // The same for the first entry with `text`.
  bool ClickItem(EditorControl list, const std::string& text);
  // The control takes the focus from the keyboard (Tab).
  bool Focus(EditorControl control);

  bool Enabled(EditorControl control) const { return enabled[Index(control)]; }
  const List& ListOf(EditorControl list) const;
  // The window's state, one item a line: printed when an assertion fails.
  std::string ToString() const;

  // --- the port ---
  void Show() override { shown = true; }
  void Unload() override { unloaded = true; }
  void AddItem(EditorControl list, const std::string& text) override;
  void RemoveItem(EditorControl list, int index) override;
  void SetItemText(EditorControl list, int index, const std::string& text) override;
  void ClearItems(EditorControl list) override;
  void SelectItem(EditorControl list, int index) override;
  void EnableControl(EditorControl control, bool on) override { enabled[Index(control)] = on; }
  void SetFocus(EditorControl control) override { focus = control; }
  void EnableWindow(bool on) override { window_enabled = on; }

 private:
  static int Index(EditorControl control) { return static_cast<int>(control); }
  List& Mutable(EditorControl list);
  bool TakesInput(EditorControl control) const;
};

const char* EditorControlName(EditorControl control);

}  // namespace gv
