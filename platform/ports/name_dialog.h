#pragma once
// The camera editor's modal name dialog `Dialog`: a caption, a name field, "OK" and
// "Abbrechen". It only collects the text; it neither trims nor checks it.
#include <string>

namespace gv {

class NameDialog {
 public:
  virtual ~NameDialog() = default;
  // Shows the dialog over the editor's window with `caption` and `name` in its name field and
  // returns when it has closed: the field's text as it stood when the user chose OK (or
  // pressed Enter in the field), or "" when the user chose "Abbrechen".
  virtual std::string Show(const std::string& caption, const std::string& name) = 0;
};

}  // namespace gv
