#pragma once
// Owners of GDI objects and device contexts for Korvalen's window.
#include "win32/handles.h"

namespace gv::win32 {

struct FontTraits {
  using Value = HFONT;
  static Value Invalid() { return nullptr; }
  static bool Close(Value value) { return DeleteObject(value) != FALSE; }
};

using FontHandle = UniqueHandle<FontTraits>;

// The screen's device context, for measuring text before any window is shown.
class ScreenDc {
 public:
  ScreenDc() : dc_(GetDC(nullptr)) {}
  ScreenDc(const ScreenDc&) = delete;
  ScreenDc& operator=(const ScreenDc&) = delete;
  ~ScreenDc() {
    if (dc_) ReleaseDC(nullptr, dc_);
  }
  bool Valid() const { return dc_ != nullptr; }
  HDC Get() const { return dc_; }

 private:
  HDC dc_;
};

// Selects an object into a device context and puts the previous one back.
class SelectedObject {
 public:
  SelectedObject(HDC dc, HGDIOBJ object) : dc_(dc), previous_(SelectObject(dc, object)) {}
  SelectedObject(const SelectedObject&) = delete;
  SelectedObject& operator=(const SelectedObject&) = delete;
  ~SelectedObject() {
    if (previous_ && previous_ != HGDI_ERROR) SelectObject(dc_, previous_);
  }

 private:
  HDC dc_;
  HGDIOBJ previous_;
};

}  // namespace gv::win32
