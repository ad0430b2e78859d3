#pragma once
// The camera controller's window in the fake Windows: Form1 and its text boxes as window
// handles the fake hotkeys and procedures know, and what the core has told the window.
#include <string>
#include <vector>

#include "ports/controller_form.h"

namespace gv {

class FakeControllerForm : public ControllerForm {
 public:
  static constexpr WindowHandle kForm1 = 100;  // Text1 to Text12 are 101 to 112

  bool shown = false;
  bool quit_enabled = false;
  std::vector<std::string> ausgabe;  // the entries of the list Ausgabe
  int ausgabe_added = 0;              // entries added in all, those removed since included
  std::string status_text;
  int status_sets = 0;  // how often it was set

  // --- the port ---
  bool Show() override { return shown = true; }
  void EnableQuit() override { quit_enabled = true; }
  void SetStatusText(const std::string& text) override {
    status_text = text;
    ++status_sets;
  }
  WindowHandle Window() override { return kForm1; }
  WindowHandle TextBox(int number) override { return kForm1 + number; }
  void AddAusgabeItem(const std::string& text) override {
    ausgabe.push_back(text);
    ++ausgabe_added;
  }
  void RemoveAusgabeItem(int index) override {
    if (index >= 0 && index < static_cast<int>(ausgabe.size())) {
      ausgabe.erase(ausgabe.begin() + index);
    }
  }
};

}  // namespace gv
