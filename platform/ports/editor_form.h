#pragma once
// The camera editor's main window `helper_gui`: two lists and six buttons. The editor's core
// holds what the window shows (the lists' entries and selections, which controls are enabled,
// where the focus is) and tells the window each change; the window reports what the user does
// as the events below, translated from the system's messages at its edge.
#include <string>

namespace gv {

enum class EditorControl {
  aircrafts,  // list
  cameras,    // list
  del_cam,
  rename,
  new_vc,
  new_aircraftcam,
  convert,
  quit,
};
inline constexpr int kEditorControls = 8;

// What the editor's core tells the window. The window exists, hidden, before the core starts,
// which fills its lists before it shows it. Lists are single-selection, entries in the order
// added; an index of -1 selects nothing. None of these calls reports back as an event.
class EditorForm {
 public:
  virtual ~EditorForm() = default;
  // Shows the window, centred on the screen.
  virtual void Show() = 0;
  // Closes the window; the program ends.
  virtual void Unload() = 0;
  virtual void AddItem(EditorControl list, const std::string& text) = 0;
  // The entries after it move up; a removed selected entry leaves nothing selected.
  virtual void RemoveItem(EditorControl list, int index) = 0;
  virtual void SetItemText(EditorControl list, int index, const std::string& text) = 0;
  virtual void ClearItems(EditorControl list) = 0;
  virtual void SelectItem(EditorControl list, int index) = 0;
  virtual void EnableControl(EditorControl control, bool enabled) = 0;
  virtual void SetFocus(EditorControl control) = 0;
  // The whole window: while disabled it takes no input.
  virtual void EnableWindow(bool enabled) = 0;
};

// What the user does in the window, as the window reports it to the core.
class EditorFormEvents {
 public:
  virtual ~EditorFormEvents() = default;
  // A control took the input focus (clicked, tabbed to). A click on a list that does not have
  // the focus reports the focus first and then the selection, as the system does.
  virtual void GotFocus(EditorControl control) = 0;
  // The user selected entry `index` of a list, with the mouse or the keys.
  virtual void ItemSelected(EditorControl list, int index) = 0;
  virtual void ButtonClicked(EditorControl button) = 0;
};

}  // namespace gv
