#pragma once
// The camera controller's main window `Form1`, minimised beside the simulator, as far as the
// controller's core acts on it.
#include <string>

#include "ports/window_messages.h"

namespace gv {

class ControllerForm {
 public:
  virtual ~ControllerForm() = default;
  // Shows the window, minimised; false when it cannot be made.
  virtual bool Show() = 0;
  // Enables the "Quit" button.
  virtual void EnableQuit() = 0;
  // The lines above "Quit" that say what the controller does ("\r\n" between them). Set only
  // when they change: each call redraws them.
  virtual void SetStatusText(const std::string& text) = 0;
  virtual WindowHandle Window() = 0;
  // The hidden text boxes Text1 to Text12, which own the keypad hotkeys.
  virtual WindowHandle TextBox(int number) = 0;
  // The list `Ausgabe`, outside the window's visible area: the controller's one diagnostic, an
  // entry for each scroll notch. An entry is added at the end and shown; entries after a
  // removed one move up.
  virtual void AddAusgabeItem(const std::string& text) = 0;
  virtual void RemoveAusgabeItem(int index) = 0;
};

}  // namespace gv
