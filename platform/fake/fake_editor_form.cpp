#include "fake/fake_editor_form.h"

#include <sstream>

namespace gv {

const char* EditorControlName(EditorControl control) {
  switch (control) {
    case EditorControl::aircrafts: return "aircrafts";
    case EditorControl::cameras: return "cameras";
    case EditorControl::del_cam: return "del_cam";
    case EditorControl::rename: return "rename";
    case EditorControl::new_vc: return "new_vc";
    case EditorControl::new_aircraftcam: return "new_aircraftcam";
    case EditorControl::convert: return "convert";
    case EditorControl::quit: return "quit";
  }
  return "?";
}

bool FakeEditorForm::TakesInput(EditorControl control) const {
  return shown && !unloaded && window_enabled && Enabled(control) && events != nullptr;
}

bool FakeEditorForm::Click(EditorControl button) {
  if (button == EditorControl::aircrafts || button == EditorControl::cameras) return false;
  if (!TakesInput(button)) return false;
  if (focus != button) {
    focus = button;
    events->GotFocus(button);
  }
  events->ButtonClicked(button);
  return true;
}

bool FakeEditorForm::ClickItem(EditorControl list, int index) {
  if (!TakesInput(list)) return false;
  if (index < 0 || index >= static_cast<int>(ListOf(list).items.size())) return false;
  if (focus != list) {
    focus = list;
    events->GotFocus(list);
  }
  // The core may have moved the focus on meanwhile; the click still selects the entry.
  Mutable(list).selected = index;
  events->ItemSelected(list, index);
  return true;
}

bool FakeEditorForm::ClickItem(EditorControl list, const std::string& text) {
  const std::vector<std::string>& items = ListOf(list).items;
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (items[i] == text) return ClickItem(list, static_cast<int>(i));
  }
  return false;
}

bool FakeEditorForm::Focus(EditorControl control) {
  if (!TakesInput(control)) return false;
  if (focus != control) {
    focus = control;
    events->GotFocus(control);
  }
  return true;
}

const FakeEditorForm::List& FakeEditorForm::ListOf(EditorControl list) const {
  return list == EditorControl::cameras ? cameras : aircrafts;
}

FakeEditorForm::List& FakeEditorForm::Mutable(EditorControl list) {
  return list == EditorControl::cameras ? cameras : aircrafts;
}

void FakeEditorForm::AddItem(EditorControl list, const std::string& text) {
  Mutable(list).items.push_back(text);
}

void FakeEditorForm::RemoveItem(EditorControl list, int index) {
  List& l = Mutable(list);
  if (index < 0 || index >= static_cast<int>(l.items.size())) return;
  l.items.erase(l.items.begin() + index);
  if (l.selected == index) {
    l.selected = -1;
  } else if (l.selected > index) {
    --l.selected;
  }
}

void FakeEditorForm::SetItemText(EditorControl list, int index, const std::string& text) {
  List& l = Mutable(list);
  if (index >= 0 && index < static_cast<int>(l.items.size())) l.items[index] = text;
}

void FakeEditorForm::ClearItems(EditorControl list) { Mutable(list) = List{}; }

void FakeEditorForm::SelectItem(EditorControl list, int index) {
  List& l = Mutable(list);
  l.selected = index >= 0 && index < static_cast<int>(l.items.size()) ? index : -1;
}

std::string FakeEditorForm::ToString() const {
  std::ostringstream out;
  out << (shown ? "shown" : "not shown") << (unloaded ? ", unloaded" : "")
      << (window_enabled ? "" : ", disabled") << ", focus "
      << (focus ? EditorControlName(*focus) : "none") << "\n";
  for (const EditorControl list : {EditorControl::aircrafts, EditorControl::cameras}) {
    const List& l = ListOf(list);
    out << EditorControlName(list) << " (selected " << l.selected << "):";
    for (const std::string& item : l.items) out << " [" << item << "]";
    out << "\n";
  }
  out << "enabled:";
  for (int i = 0; i < kEditorControls; ++i) {
    if (enabled[i]) out << " " << EditorControlName(static_cast<EditorControl>(i));
  }
  return out.str() + "\n";
}

}  // namespace gv
