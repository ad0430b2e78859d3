#pragma once
// Owners of system handles: each one is closed by its destructor, on every return path.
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
  ~UniqueHandle() { Reset(); }

  bool Valid() const { return value_ != Traits::Invalid(); }
  Value Get() const { return value_; }
  // For functions that return the handle through a pointer (RegOpenKeyExA).
  Value* Receive() {
    Reset();
    return &value_;
  }
  void Reset() {
    if (Valid()) Traits::Close(value_);
    value_ = Traits::Invalid();
  }

 private:
  Value value_ = Traits::Invalid();
};

struct FileTraits {
  using Value = HANDLE;
  static Value Invalid() { return INVALID_HANDLE_VALUE; }
  static void Close(Value value) { CloseHandle(value); }
};

struct FindTraits {
  using Value = HANDLE;
  static Value Invalid() { return INVALID_HANDLE_VALUE; }
  static void Close(Value value) { FindClose(value); }
};

struct KeyTraits {
  using Value = HKEY;
  static Value Invalid() { return nullptr; }
  static void Close(Value value) { RegCloseKey(value); }
};

using FileHandle = UniqueHandle<FileTraits>;
using FindHandle = UniqueHandle<FindTraits>;
using KeyHandle = UniqueHandle<KeyTraits>;

}  // namespace gv::win32
