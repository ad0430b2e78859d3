#pragma once
// What the editor's two forms share: both are dialogs made from a template without controls,
// their controls made in WM_INITDIALOG at places given in twips, 15 to a pixel at 96 dots per
// inch and as many more as the screen's scaling gives.
#include "win32/win32_api.h"

namespace gv {

struct alignas(DWORD) EmptyDialogTemplate {
  DLGTEMPLATE header;
  WORD menu = 0;
  WORD window_class = 0;  // the system's dialog class
  WORD title = 0;         // set when loaded
};

struct TwipsRect {
  int left, top, width, height;
};

// Sizes the form to the client area `client` and centres it on the screen.
void PlaceForm(HWND form, const TwipsRect& client);

// Makes a control of a form at its place, in the font of dialogs; null when it failed.
HWND MakeControl(HWND form, const char* window_class, const char* text, DWORD style,
                 DWORD ex_style, const TwipsRect& at, int id);

}  // namespace gv
