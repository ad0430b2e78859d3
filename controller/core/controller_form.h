#pragma once
// The controller's main window `Form1`, as far as its core acts on it.
namespace gv {

class ControllerForm {
 public:
  virtual ~ControllerForm() = default;
  // Shows the window; it opens minimised.
  virtual void Show() = 0;
  // Enables the "Quit" button.
  virtual void EnableQuit() = 0;
};

}  // namespace gv
