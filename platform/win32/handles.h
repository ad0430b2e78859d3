#pragma once
// Owners of system handles: each one is closed by its destructor, on every return path.
#include <utility>

#include "win32/win32_api.h"

namespace gv::win32 {

template <typename Traits>
class UniqueHandle {
 public:
  using Value = typename Traits::Value;

  UniqueHandle() = default;
  explicit UniqueHandle(Value value) : value_(value) {}
  UniqueHandle(const UniqueHandle&) = delete;
  UniqueHandle& operator=(const UniqueHandle&) = delete;
  UniqueHandle(UniqueHandle&& other) noexcept : value_(other.Take()) {}
  UniqueHandle& operator=(UniqueHandle&& other) noexcept {
    if (this != &other) {
      Reset();
      value_ = other.Take();
    }
    return *this;
  }
  ~UniqueHandle() { Reset(); }

  bool Valid() const { return value_ != Traits::Invalid(); }
  explicit operator bool() const { return Valid(); }
  Value Get() const { return value_; }
  // For functions that return the handle through a pointer (RegOpenKeyExA).
  Value* Receive() {
    Reset();
    return &value_;
  }
  // Closes the handle; false when the system refused to (nothing held is no failure).
  bool Reset() {
    const bool closed = !Valid() || Traits::Close(value_);
    value_ = Traits::Invalid();
    return closed;
  }

 private:
  Value Take() { return std::exchange(value_, Traits::Invalid()); }

  Value value_ = Traits::Invalid();
};

// Files and process snapshots: INVALID_HANDLE_VALUE when they fail.
struct FileTraits {
  using Value = HANDLE;
  static Value Invalid() { return INVALID_HANDLE_VALUE; }
  static bool Close(Value value) { return CloseHandle(value) != FALSE; }
};

// Mutexes, events, processes and threads: null when they fail.
struct KernelTraits {
  using Value = HANDLE;
  static Value Invalid() { return nullptr; }
  static bool Close(Value value) { return CloseHandle(value) != FALSE; }
};

struct FindTraits {
  using Value = HANDLE;
  static Value Invalid() { return INVALID_HANDLE_VALUE; }
  static bool Close(Value value) { return FindClose(value) != FALSE; }
};

struct KeyTraits {
  using Value = HKEY;
  static Value Invalid() { return nullptr; }
  static bool Close(Value value) { return RegCloseKey(value) == ERROR_SUCCESS; }
};

struct LibraryTraits {
  using Value = HMODULE;
  static Value Invalid() { return nullptr; }
  static bool Close(Value value) { return FreeLibrary(value) != FALSE; }
};

struct ActivationContextTraits {
  using Value = HANDLE;
  static Value Invalid() { return INVALID_HANDLE_VALUE; }
  static bool Close(Value value) {
    ReleaseActCtx(value);
    return true;
  }
};

struct HookTraits {
  using Value = HHOOK;
  static Value Invalid() { return nullptr; }
  static bool Close(Value value) { return UnhookWindowsHookEx(value) != FALSE; }
};

struct WindowTraits {
  using Value = HWND;
  static Value Invalid() { return nullptr; }
  static bool Close(Value value) { return DestroyWindow(value) != FALSE; }
};

// A COM object's reference, given back with Release.
template <typename Interface>
struct ComTraits {
  using Value = Interface*;
  static Value Invalid() { return nullptr; }
  static bool Close(Value value) {
    value->Release();
    return true;
  }
};

using FileHandle = UniqueHandle<FileTraits>;
using KernelHandle = UniqueHandle<KernelTraits>;
using FindHandle = UniqueHandle<FindTraits>;
using KeyHandle = UniqueHandle<KeyTraits>;
using LibraryHandle = UniqueHandle<LibraryTraits>;
using ActivationContext = UniqueHandle<ActivationContextTraits>;
using HookHandle = UniqueHandle<HookTraits>;
using OwnedWindow = UniqueHandle<WindowTraits>;
template <typename Interface>
using ComRef = UniqueHandle<ComTraits<Interface>>;

// A message-only window of a class of its own, registered here with `procedure`; the window's
// creation hands `creation_data` to the procedure.
inline OwnedWindow MessageWindow(const char* class_name, WNDPROC procedure,
                                 void* creation_data) {
  WNDCLASSEXA window_class{};
  window_class.cbSize = sizeof window_class;
  window_class.lpfnWndProc = procedure;
  window_class.hInstance = GetModuleHandleA(nullptr);
  window_class.lpszClassName = class_name;
  RegisterClassExA(&window_class);
  return OwnedWindow(CreateWindowExA(0, class_name, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                     window_class.hInstance, creation_data));
}

// An activation context made current for the scope's life.
class ActivationScope {
 public:
  explicit ActivationScope(HANDLE context) : active_(ActivateActCtx(context, &cookie_) != FALSE) {}
  ActivationScope(const ActivationScope&) = delete;
  ActivationScope& operator=(const ActivationScope&) = delete;
  ~ActivationScope() {
    if (active_) DeactivateActCtx(0, cookie_);
  }
  bool Active() const { return active_; }

 private:
  ULONG_PTR cookie_ = 0;
  bool active_;
};

}  // namespace gv::win32
