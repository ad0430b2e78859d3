// Checks the Windows backend against the real API: run under wine by
// tests/e2e/win32_backend_test.sh, which prepares the registry values read here.
// Usage: e2e_win32_backend FOLDER [FOLDER_ON_ANOTHER_VOLUME] (empty folders to work in). Exit
// code 0 when all holds; every broken expectation is printed.
#include <atomic>
#include <cstdio>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "ports/tests/file_system_contract.h"
#include "simenv/safe_rewrite.h"
#include "win32/handles.h"
#include "win32/win32_desktop.h"
#include "win32/win32_dialogs.h"
#include "win32/win32_event_loop.h"
#include "win32/win32_file_system.h"
#include "win32/win32_keyboard.h"
#include "win32/win32_letter_case.h"
#include "win32/win32_mouse.h"
#include "win32/win32_program.h"
#include "win32/win32_window_messages.h"
#include "win32/win32_registry.h"

namespace {

using gv::FsError;

// Raised by every failed expectation; main turns it into the exit code, so one failure does not
// keep the later checks from running.
int failures = 0;

void Expect(bool ok, const std::string& what) {
  if (ok) return;
  ++failures;
  std::printf("FAIL: %s\n", what.c_str());
  // Flushed at once, so that the message is out even if a later check crashes or hangs.
  std::fflush(stdout);
}

void ExpectError(FsError got, FsError want, const std::string& what) {
  Expect(got == want, what + ": got \"" + gv::DescribeFsError(got) + "\", want \"" +
                          gv::DescribeFsError(want) + "\"");
}

// Registry texts come back with their stored terminating NUL.
std::string WithNul(const char* text) { return std::string(text) + '\0'; }

// Shows bytes with their control characters, for messages.
std::string Visible(const std::string& bytes) {
  std::string out;
  // Read as unsigned: byte 0xE9 gives 233 and prints as \xe9. As a negative signed char it would
  // be widened to ffffffe9 and no longer fit `hex`.
  for (unsigned char c : bytes) {
    if (c >= 0x20 && c < 0x7f) {
      out += static_cast<char>(c);
    } else {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02x", c);
      out += hex;
    }
  }
  return out;
}

// Another program that holds a file, as this process: sharing is checked for each open handle
// against every other, whichever process holds it, so a handle opened here with the other
// program's access and sharing meets the same answers, without a helper process to start (which
// costs seconds under emulation) and to keep in step.
class Win32Backend : public gv::fs_contract::Backend {
 public:
  explicit Win32Backend(std::string folder) : folder_(std::move(folder)) {}

  std::string NewFolder() override {
    const std::string folder = folder_ + "\\case " + std::to_string(++cases_);
    Expect(CreateDirectoryA(folder.c_str(), nullptr) != FALSE, "create " + folder);
    return folder;
  }
  gv::FileSystem& Files() override { return files_; }
  bool SetAttributes(const std::string& path, const gv::FileAttributes& attributes) override {
    const DWORD bits = (attributes.read_only ? FILE_ATTRIBUTE_READONLY : 0) |
                       (attributes.hidden ? FILE_ATTRIBUTE_HIDDEN : 0) |
                       (attributes.system ? FILE_ATTRIBUTE_SYSTEM : 0);
    return SetFileAttributesA(path.c_str(), bits != 0 ? bits : FILE_ATTRIBUTE_NORMAL) != FALSE;
  }
  bool Hold(const std::string& path, gv::fs_contract::Sharing sharing) override {
    // A scanner or a backup tool reads the file, and shares no right to delete or rename it.
    const DWORD share = sharing == gv::fs_contract::Sharing::Reading ? FILE_SHARE_READ : 0;
    holder_ = gv::win32::FileHandle(CreateFileA(path.c_str(), GENERIC_READ, share, nullptr,
                                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    return holder_.Valid();
  }
  void Release() override { holder_.Reset(); }
  bool UnderWine() const override {
    return GetProcAddress(GetModuleHandleA("ntdll.dll"), "wine_get_version") != nullptr;
  }

 private:
  std::string folder_;
  int cases_ = 0;
  gv::Win32FileSystem files_;
  gv::win32::FileHandle holder_;
};

// The file-system port's cases, as the fake file system answers them too.
void FileSystemContractChecks(const std::string& folder) {
  Win32Backend backend(folder);
  for (const gv::fs_contract::Case& c : gv::fs_contract::Cases()) {
    gv::fs_contract::RunCase(c, backend, Expect);
  }
}

// What the cases shared with the fake leave out: the real backend's reads in pieces, names the
// code page cannot hold, and folders on other volumes.
class FileChecks {
 public:
  explicit FileChecks(std::string folder) : folder_(std::move(folder)) {}

  void Run() {
    LargeFile();
    WideNames();
  }

  // A folder on another file system (a link to another drive): the rename of a replacement
  // written elsewhere fails, one written beside the target works.
  void OtherVolume(const std::string& linked) {
    Put("cross.txt", "from here");
    const std::string target = linked + "\\target.txt";
    ExpectError(fs_.WriteFile(target, "old"), FsError::Ok, "write on the other volume");
    const FsError across = fs_.ReplaceFile(Path("cross.txt"), target);
    Expect(across != FsError::Ok && fs_.LastSystemError(across) == ERROR_NOT_SAME_DEVICE,
           "a replace across volumes fails with error 17: error " +
               std::to_string(fs_.LastSystemError(across)));
    ExpectError(gv::WriteFileSafely(fs_, target, "new"), FsError::Ok, "safe rewrite there");
    std::string got;
    ExpectError(fs_.ReadFile(target, got), FsError::Ok, "read on the other volume");
    Expect(got == "new", "the other volume's file holds \"" + Visible(got) + "\"");
  }

 private:
  std::string Path(const std::string& name) const { return folder_ + "\\" + name; }

  // Creates the file or replaces its whole content. A failed write is counted under its own name
  // and the step goes on, so later failures in the same step may only follow from it.
  void Put(const std::string& name, const std::string& bytes) {
    ExpectError(fs_.WriteFile(Path(name), bytes), FsError::Ok, "write " + name);
  }

  void ExpectContent(const std::string& name, const std::string& want) {
    std::string got;
    const FsError error = fs_.ReadFile(Path(name), got);
    ExpectError(error, FsError::Ok, "read " + name);
    // The content is compared only after a good read, so that a failed read is not reported twice.
    if (error == FsError::Ok) {
      // Shows at most 80 bytes of each side, enough for a 200000-byte file to stay readable; the
      // two sizes tell of a truncation beyond that point.
      Expect(got == want, name + " holds \"" + Visible(got.substr(0, 80)) + "\" (" +
                              std::to_string(got.size()) + " bytes), want \"" +
                              Visible(want.substr(0, 80)) + "\" (" +
                              std::to_string(want.size()) + " bytes)");
    }
  }

  // Larger than one read of the backend.
  void LargeFile() {
    std::string big;
    for (int i = 0; big.size() < 200000; ++i) big += std::to_string(i) + "\r\n";
    Put("big.txt", big);
    ExpectContent("big.txt", big);
  }

  std::set<std::string> Names(const std::string& pattern) {
    std::vector<gv::DirEntry> entries;
    ExpectError(fs_.List(Path(pattern), entries), FsError::Ok, "list " + pattern);
    std::set<std::string> names;
    for (const gv::DirEntry& entry : entries) {
      names.insert(entry.name + (entry.attributes.directory ? "\\" : ""));
    }
    return names;
  }

  static std::string Join(const std::set<std::string>& names) {
    std::string out;
    for (const std::string& name : names) out += (out.empty() ? "" : " ") + name;
    return out;
  }

  // A name the code page cannot hold is listed with "?", and no path through it opens.
  void WideNames() {
    if (GetACP() == CP_UTF8) return;  // every name fits
    ExpectError(fs_.CreateFolder(Path("wide")), FsError::Ok, "create wide");
    const std::wstring wide_name = L"Caf\u00e9 \u4e2d";
    const std::string narrow_path = Path("wide\\");  // plain ASCII
    const std::wstring wide_path(narrow_path.begin(), narrow_path.end());
    Expect(CreateDirectoryW((wide_path + wide_name).c_str(), nullptr), "create a wide name");
    bool shown = false;
    gv::FileAttributes attributes;
    for (const std::string& name : Names("wide\\*.*")) {
      if (name.find('?') == std::string::npos) continue;
      shown = true;
      Expect(fs_.GetAttributes(Path("wide\\" + name.substr(0, name.size() - 1)), attributes) !=
                 FsError::Ok,
             "a \"?\" name cannot be opened");
    }
    Expect(shown, "the name the code page cannot hold shows \"?\": " + Join(Names("wide\\*.*")));
  }

  // Kept without a trailing backslash, since Path puts one in.
  std::string folder_;
  gv::Win32FileSystem fs_;
};

// The values that win32_backend_test.sh writes, and what the backend must read of them.
void RegistryChecks() {
  using gv::RegistryData;
  using gv::RegistryRoot;
  using Type = RegistryData::Type;
  const char* key = "SOFTWARE\\GondiVar Check";
  // With `found` false the remaining fields are not compared; `text` counts only for Text and
  // `dword` only for Dword.
  struct Case {
    RegistryRoot root;
    const char* key;
    const char* name;
    bool found;
    Type type;
    std::string text;
    std::uint32_t dword;
  };
  // "expand" and "binary" are found but come back as Other: a value of an unsupported type is not
  // the same as a missing one.
  const Case cases[] = {
      {RegistryRoot::LocalMachine, key, "text", true, Type::Text,
       WithNul("C:\\Program Files (x86)\\Sim & Co"), 0},
      {RegistryRoot::LocalMachine, key, "number", true, Type::Dword, "", 42},
      {RegistryRoot::LocalMachine, key, "expand", true, Type::Other, "", 0},
      {RegistryRoot::LocalMachine, key, "binary", true, Type::Other, "", 0},
      // The same name in both views: the 32-bit one is read.
      {RegistryRoot::LocalMachine, key, "view", true, Type::Text, WithNul("32"), 0},
      {RegistryRoot::LocalMachine, key, "only64", false, Type::Other, "", 0},
      {RegistryRoot::LocalMachine, key, "missing", false, Type::Other, "", 0},
      {RegistryRoot::LocalMachine, "SOFTWARE\\GondiVar Missing", "text", false, Type::Other,
       "", 0},
      {RegistryRoot::CurrentUser, "Software\\GondiVar Check", "user", true, Type::Text,
       WithNul("user"), 0},
  };
  gv::Win32Registry registry;
  for (const Case& c : cases) {
    const std::string what = std::string("registry ") + c.key + " " + c.name;
    // Made anew for each row, so that nothing read for the row before can satisfy this one.
    RegistryData data;
    const bool found = registry.QueryValue(c.root, c.key, c.name, data);
    Expect(found == c.found, what + (found ? ": found" : ": not found"));
    // Either the mismatch is already reported or the value was rightly absent; in both cases there
    // is no data to compare.
    if (!found || !c.found) continue;
    Expect(data.type == c.type, what + ": type " + std::to_string(static_cast<int>(data.type)));
    if (c.type == Type::Text) {
      Expect(data.text == c.text, what + ": \"" + Visible(data.text) + "\"");
    }
    if (c.type == Type::Dword) {
      Expect(data.dword == c.dword, what + ": " + std::to_string(data.dword));
    }
  }
}

// A message-only window that counts what it is sent.
class CountingWindow {
 public:
  CountingWindow() {
    window_ = gv::win32::MessageWindow("GvCheckCounting", &CountingWindow::Procedure, nullptr);
    SetWindowLongPtrA(window_.Get(), GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  }
  HWND handle() const { return window_.Get(); }
  int got = 0;

 private:
  static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    auto* self = reinterpret_cast<CountingWindow*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    if (self && message == WM_APP) {
      ++self->got;
      if (wparam != 0) PostQuitMessage(static_cast<int>(wparam));
      return 0;
    }
    return DefWindowProcA(window, message, wparam, lparam);
  }
  gv::win32::OwnedWindow window_;
};

// The quit message a loop leaves behind would end the next one at once.
void TakeQuitMessage() {
  MSG message;
  // PeekMessageA takes messages out without waiting, and the filter leaves all others in the
  // queue.
  while (PeekMessageA(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
  }
}

// The box is found by this title alone, from the timer and from the rescue thread, so no other
// window may carry it.
constexpr char kBoxTitle[] = "GondiVar check box";

// Closes the message box if the timers that should close it never tick.
DWORD WINAPI CloseBoxLater(void* closed) {
  // 300 waits of 100 ms give the timers about 30 seconds. Looking at the flag after each one lets
  // the thread end within about 100 ms of the box closing.
  for (int waited = 0; waited < 300; ++waited) {
    ::Sleep(100);
    if (*static_cast<std::atomic<bool>*>(closed)) return 0;
  }
  // Posted, not sent, since this runs on another thread. A message box takes WM_COMMAND with IDOK
  // as a press of its OK button.
  if (HWND box = FindWindowA(nullptr, kBoxTitle)) PostMessageA(box, WM_COMMAND, IDOK, 0);
  return 0;
}

// The loop's own timers against the real message queue: ticks, stops and restarts from inside a
// tick, messages inside a wait, the exit code, and timers that go on ticking while a message box
// runs its own loop.
void EventLoopChecks() {
  {
    gv::Win32EventLoop loop;
    int once = 0, restarted = 0, frequent = 0;
    loop.StartTimer(1, 20, [&] {
      ++once;
      loop.StopTimer(1);
    });
    std::function<void()> again = [&] {
      if (++restarted < 3) {
        loop.StartTimer(2, 30, again);
      } else {
        loop.StopTimer(2);
        loop.StartTimer(3, 10, [&] { loop.Quit(); });
      }
    };
    loop.StartTimer(2, 30, again);
    loop.StartTimer(4, 1, [&] { ++frequent; });  // shorter than a window timer may be
    Expect(loop.Run() == 0, "a loop ended by Quit gives 0");
    Expect(once == 1, "a timer stopped in its tick ticks once: " + std::to_string(once));
    Expect(restarted == 3, "a timer started again in its tick goes on: " +
                               std::to_string(restarted));
    Expect(frequent > 0, "a short timer ticks");
    TakeQuitMessage();
  }
  {
    gv::Win32EventLoop loop;
    CountingWindow window;
    bool inside = false;
    loop.StartTimer(1, 10, [&] {
      loop.StopTimer(1);
      PostMessageA(window.handle(), WM_APP, 0, 0);
      loop.LetMessagesThrough(10000);
      inside = window.got == 1;
      loop.LetMessagesThrough(20);  // nothing comes: returns after the time
      PostMessageA(window.handle(), WM_APP, 7, 0);
    });
    Expect(loop.Run() == 7, "the loop gives the code of a quit message");
    Expect(inside, "a wait inside a tick dispatches a message posted before it");
    Expect(window.got == 2, "both messages reached the window: " + std::to_string(window.got));
    TakeQuitMessage();
  }
  {
    gv::Win32EventLoop loop;
    gv::Win32Dialogs dialogs(&loop);
    std::atomic<bool> closed = false;
    int ticks_in_box = 0;
    bool shown = false;
    loop.StartTimer(1, 10, [&] {
      loop.StopTimer(1);
      shown = true;
      const gv::win32::KernelHandle rescue(
          CreateThread(nullptr, 0, &CloseBoxLater, &closed, 0, nullptr));
      dialogs.ShowMessage(kBoxTitle, "The loop's timers close this box.",
                          gv::MessageIcon::Information);
      closed = true;
      if (rescue) WaitForSingleObject(rescue.Get(), INFINITE);
      loop.Quit();
    });
    loop.StartTimer(2, 20, [&] {
      if (!shown || closed) return;
      HWND box = FindWindowA(nullptr, kBoxTitle);
      if (box && ++ticks_in_box == 3) PostMessageA(box, WM_COMMAND, IDOK, 0);
    });
    loop.Run();
    Expect(ticks_in_box >= 3, "timers tick while a message box is open: " +
                                  std::to_string(ticks_in_box) + " ticks");
    TakeQuitMessage();
  }
}

// Hotkeys by portable keys: each is the system's hotkey of its modifiers and virtual key, so
// that the same hotkey by those numbers is refused while the backend holds it, and free after.
void HotkeyChecks() {
  using gv::Key;
  using gv::Modifiers;
  struct Case {
    Modifiers modifiers;
    Key key;
    UINT system_modifiers;
    UINT virtual_key;
  };
  const Case cases[] = {
      {Modifiers::Shift, Key::Tab, 0x4, 0x09},
      {Modifiers::None, Key::NumPad0, 0, 0x60},
      {Modifiers::None, Key::NumPad1, 0, 0x61},
      {Modifiers::None, Key::NumPad2, 0, 0x62},
      {Modifiers::None, Key::NumPad3, 0, 0x63},
      {Modifiers::None, Key::NumPad4, 0, 0x64},
      {Modifiers::None, Key::NumPad5, 0, 0x65},
      {Modifiers::None, Key::NumPad6, 0, 0x66},
      {Modifiers::None, Key::NumPad7, 0, 0x67},
      {Modifiers::None, Key::NumPad8, 0, 0x68},
      {Modifiers::None, Key::NumPad9, 0, 0x69},
      {Modifiers::None, Key::NumPadMultiply, 0, 0x6A},
      {Modifiers::None, Key::NumPadPlus, 0, 0x6B},
      {Modifiers::None, Key::NumPadMinus, 0, 0x6D},
      {Modifiers::None, Key::NumPadDivide, 0, 0x6F},
      {Modifiers::None, Key::NumPadDecimal, 0, 0x6E},
      // The pilot's own keys, with any of Ctrl, Shift and Alt.
      {Modifiers::Ctrl | Modifiers::Alt, Key::J, 0x3, 0x4A},
      {Modifiers::Ctrl | Modifiers::Alt, Key::A, 0x3, 0x41},
      {Modifiers::Ctrl | Modifiers::Alt, Key::Z, 0x3, 0x5A},
      {Modifiers::Shift | Modifiers::Alt, Key::Digit0, 0x5, 0x30},
      {Modifiers::Ctrl | Modifiers::Shift, Key::Digit9, 0x6, 0x39},
      {Modifiers::Ctrl | Modifiers::Shift | Modifiers::Alt, Key::F1, 0x7, 0x70},
      {Modifiers::Ctrl, Key::F11, 0x2, 0x7A},
      {Modifiers::Alt, Key::Left, 0x1, 0x25},
      {Modifiers::Alt, Key::Up, 0x1, 0x26},
      {Modifiers::Alt, Key::Right, 0x1, 0x27},
      {Modifiers::Alt, Key::Down, 0x1, 0x28},
      {Modifiers::Ctrl, Key::PageUp, 0x2, 0x21},
      {Modifiers::Ctrl, Key::PageDown, 0x2, 0x22},
      {Modifiers::Ctrl, Key::End, 0x2, 0x23},
      {Modifiers::Ctrl, Key::Home, 0x2, 0x24},
      {Modifiers::Ctrl, Key::Insert, 0x2, 0x2D},
      {Modifiers::Shift, Key::Delete, 0x4, 0x2E},
      {Modifiers::Ctrl, Key::Semicolon, 0x2, 0xBA},
      {Modifiers::Ctrl, Key::Equals, 0x2, 0xBB},
      {Modifiers::Ctrl, Key::Comma, 0x2, 0xBC},
      {Modifiers::Ctrl, Key::Minus, 0x2, 0xBD},
      {Modifiers::Ctrl, Key::Period, 0x2, 0xBE},
      {Modifiers::Ctrl, Key::Slash, 0x2, 0xBF},
      {Modifiers::Ctrl, Key::Grave, 0x2, 0xC0},
      {Modifiers::Ctrl, Key::LeftBracket, 0x2, 0xDB},
      {Modifiers::Ctrl, Key::Backslash, 0x2, 0xDC},
      {Modifiers::Ctrl, Key::RightBracket, 0x2, 0xDD},
      {Modifiers::Ctrl, Key::Apostrophe, 0x2, 0xDE},
      {Modifiers::Ctrl | Modifiers::Alt, Key::NumPad4, 0x3, 0x64},
  };
  CountingWindow window;
  const auto handle = reinterpret_cast<gv::WindowHandle>(window.handle());
  gv::Win32WindowMessages messages;
  for (const Case& c : cases) {
    char name[32];
    std::snprintf(name, sizeof name, "hotkey %u+0x%02X", c.system_modifiers, c.virtual_key);
    if (!messages.RegisterHotkey(handle, 1, c.modifiers, c.key)) {
      Expect(false, std::string(name) + " cannot be registered: error " +
                        std::to_string(messages.LastErrorCode()));
      continue;
    }
    const bool taken = !RegisterHotKey(nullptr, 2, c.system_modifiers, c.virtual_key) &&
                       GetLastError() == ERROR_HOTKEY_ALREADY_REGISTERED;
    if (!taken) UnregisterHotKey(nullptr, 2);
    Expect(taken, std::string(name) + " is not the one the backend registered");
    Expect(messages.UnregisterHotkey(handle, 1), std::string(name) + " is unregistered");
    const bool free = RegisterHotKey(nullptr, 2, c.system_modifiers, c.virtual_key) != FALSE;
    if (free) UnregisterHotKey(nullptr, 2);
    Expect(free, std::string(name) + " is free again once the backend gave it back");
  }
}

// The programs' manifest (linked into this check as into them) declares them aware of each
// monitor's scaling, and wine takes it as Windows does: the program sees the screen in physical
// pixels, as the mouse hook does. Looked up by name, as on a Windows before 10 they are not.
void DpiChecks() {
  using ThreadContext = HANDLE(WINAPI*)();
  using AwarenessOf = int(WINAPI*)(HANDLE);
  const HMODULE user32 = GetModuleHandleA("user32.dll");
  const auto context = reinterpret_cast<ThreadContext>(
      reinterpret_cast<void*>(GetProcAddress(user32, "GetThreadDpiAwarenessContext")));
  const auto awareness = reinterpret_cast<AwarenessOf>(
      reinterpret_cast<void*>(GetProcAddress(user32, "GetAwarenessFromDpiAwarenessContext")));
  Expect(context && awareness, "user32 has GetThreadDpiAwarenessContext");
  if (!context || !awareness) return;
  const int aware = awareness(context());
  constexpr int kPerMonitorAware = 2;  // DPI_AWARENESS_PER_MONITOR_AWARE
  Expect(aware == kPerMonitorAware,
         "the program is aware of each monitor's scaling (awareness " + std::to_string(aware) +
             ", want " + std::to_string(kPerMonitorAware) + ")");
}

// Wheel turns from another thread of this program, as the system takes them as input.
DWORD WINAPI TurnTheWheel(LPVOID turns) {
  for (const int* turn = static_cast<const int*>(turns); *turn != 0; ++turn) {
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = MOUSEEVENTF_WHEEL;
    input.mi.mouseData = static_cast<DWORD>(*turn);
    if (SendInput(1, &input, sizeof input) != 1) return 1;
  }
  return 0;
}

// Lets messages through until `count` events have come, ten seconds at most.
void TakeEvents(gv::Win32EventLoop& loop, const std::vector<gv::MouseEvent>& seen,
                std::size_t count) {
  const std::int64_t give_up = loop.NowMs() + 10000;
  while (seen.size() < count && loop.NowMs() < give_up) loop.LetMessagesThrough(50);
}

// NumLock's toggle as the controller reads it, from a thread that gets no keyboard input: it
// follows a press of NumLock, and a second press puts it back.
void NumLockChecks() {
  gv::Win32EventLoop loop;
  gv::Win32Keyboard keyboard;
  const bool before = keyboard.NumLockOn();
  for (const bool expected : {!before, before}) {
    INPUT press[2] = {};
    for (INPUT& input : press) {
      input.type = INPUT_KEYBOARD;
      input.ki.wVk = VK_NUMLOCK;
      input.ki.wScan = 0x45;
      input.ki.dwFlags = KEYEVENTF_EXTENDEDKEY;
    }
    press[1].ki.dwFlags |= KEYEVENTF_KEYUP;
    Expect(SendInput(2, press, sizeof press[0]) == 2, "a press of NumLock");
    const std::int64_t give_up = loop.NowMs() + 10000;
    while (keyboard.NumLockOn() != expected && loop.NowMs() < give_up) loop.LetMessagesThrough(20);
    Expect(keyboard.NumLockOn() == expected,
           std::string("NumLock reads ") + (expected ? "on" : "off") + " after a press");
  }
}

// The low-level hook's events in portable terms, from the hook's own thread: wheel turns that
// the system takes as input, each with its signed turn, whichever way and by however much,
// counted as they come while the program's thread sleeps (as in a slow flush) and handed to it
// in their order once it lets messages through; a press with the cursor where it is; and a
// hook installed again after its removal.
void MouseChecks() {
  gv::Win32EventLoop loop;
  gv::Win32Mouse mouse;
  std::vector<gv::MouseEvent> seen;
  const auto record = [&](const gv::MouseEvent& event) { seen.push_back(event); };
  Expect(mouse.InstallHook(record), "the mouse hook is installed");
  static const int turns[] = {120, -120, 360, -30, 0};
  const std::size_t count = std::size(turns) - 1;
  const std::uint32_t calls = mouse.HookCalls();
  gv::win32::KernelHandle input(
      CreateThread(nullptr, 0, &TurnTheWheel, const_cast<int*>(turns), 0, nullptr));
  Expect(input.Valid(), "a thread that turns the wheel");
  Sleep(1500);
  const std::uint32_t called = mouse.HookCalls() - calls;
  Expect(called == count, "while the program's thread slept the hook was called " +
                              std::to_string(called) + " times for " + std::to_string(count) +
                              " wheel turns");
  Expect(seen.empty(), std::to_string(seen.size()) +
                           " events reached the program's thread before it let messages through");
  if (input) WaitForSingleObject(input.Get(), 10000);
  TakeEvents(loop, seen, count);
  Expect(seen.size() == count, "the program's thread got " + std::to_string(seen.size()) +
                                   " events for " + std::to_string(count) + " wheel turns");
  for (std::size_t i = 0; i < seen.size() && i < count; ++i) {
    Expect(seen[i].message == gv::MouseMessage::Wheel && seen[i].wheel_delta == turns[i],
           "a wheel turn of " + std::to_string(turns[i]) + " came as an event of kind " +
               std::to_string(static_cast<int>(seen[i].message)) + " and turn " +
               std::to_string(seen[i].wheel_delta));
  }

  SetCursorPos(123, 234);
  INPUT press[2] = {};
  press[0].type = press[1].type = INPUT_MOUSE;
  press[0].mi.dwFlags = MOUSEEVENTF_MIDDLEDOWN;
  press[1].mi.dwFlags = MOUSEEVENTF_MIDDLEUP;
  Expect(SendInput(2, press, sizeof press[0]) == 2, "a middle click");
  TakeEvents(loop, seen, count + 2);
  Expect(seen.size() == count + 2 && seen[count].message == gv::MouseMessage::MiddleDown &&
             seen[count].cursor.x == 123 && seen[count].cursor.y == 234,
         "a middle press with the cursor at 123, 234 came as " +
             (seen.size() > count ? std::to_string(static_cast<int>(seen[count].message)) +
                                        " at " + std::to_string(seen[count].cursor.x) + ", " +
                                        std::to_string(seen[count].cursor.y)
                                  : std::string("nothing")));
  Expect(mouse.RemoveHook(), "the mouse hook is removed");
  Expect(!mouse.RemoveHook(), "a hook removed is removed once");

  seen.clear();
  Expect(mouse.InstallHook(record), "the mouse hook is installed again");
  static const int one[] = {120, 0};
  gv::win32::KernelHandle again(
      CreateThread(nullptr, 0, &TurnTheWheel, const_cast<int*>(one), 0, nullptr));
  TakeEvents(loop, seen, 1);
  Expect(seen.size() == 1, "the hook installed again got " + std::to_string(seen.size()) +
                               " events for one wheel turn");
  if (again) WaitForSingleObject(again.Get(), 10000);
  Expect(mouse.RemoveHook(), "the mouse hook is removed again");
}

}  // namespace

// The system's upper-casing in windows-1252, the code page of a western Windows: the texts of
// the fake backend's own test, which follows this code page.
void LetterCaseChecks() {
  const UINT code_page = GetACP();
  // A different code page is counted as a failure, but the rows still run, and theirs may then
  // fail for that reason alone.
  Expect(code_page == 1252, "the system code page is " + std::to_string(code_page) +
                                ", not windows-1252: the texts below are windows-1252");
  struct Case {
    const char* text;
    const char* upper;
  };
  // The distances differ: E9 to C9 is 0x20, 9C to 8C is 0x10 and FF to 9F is 0x60, so no fixed
  // offset would do. The third row holds capitals that must stay, the fourth bytes that must come
  // back unchanged.
  const Case cases[] = {
      {"Cam" "\xE9" "ra 2", "CAM" "\xC9" "RA 2"},
      {"\x9C" "il \x9A\x9E\xFF", "\x8C" "IL \x8A\x8E\x9F"},
      {"\xE0\xFE \xC0\xDE", "\xC0\xDE \xC0\xDE"},
      {"\xDF\xB5\xF7;[=", "\xDF\xB5\xF7;[="},
  };
  gv::Win32LetterCase letter_case;
  for (const Case& c : cases) {
    const std::string upper = letter_case.Upper(c.text);
    Expect(upper == c.upper, "upper case of \"" + Visible(c.text) + "\": \"" + Visible(upper) +
                                 "\", want \"" + Visible(c.upper) + "\"");
  }
  Expect(letter_case.Upper("").empty(), "upper case of no text");
}

// Text of UTF-16 files in windows-1252 and back, as the system converts it: the texts that the
// fake backend's own test holds it to.
void TextConversionChecks() {
  gv::Win32FileSystem files;
  for (const gv::fs_contract::TextConversion& c : gv::fs_contract::Windows1252Texts()) {
    const std::string narrow = files.TextFromUtf16(c.utf16);
    // Appended piece by piece: the mingw compiler's restrict check mistakes the chain of + for
    // an overlapping copy.
    std::string what = "UTF-16 in the code page: \"";
    what.append(Visible(narrow)).append("\", want \"").append(Visible(c.code_page)).append("\"");
    Expect(narrow == c.code_page, what);
    if (c.both_ways) {
      what = "in UTF-16, \"";
      what.append(Visible(c.code_page)).append("\" is not the text it came from");
      Expect(files.TextToUtf16(c.code_page) == c.utf16, what);
    }
  }
}

// The claim of the only copy and the mark of a copy that ends, as two copies see them: the
// named objects behave alike for two holders in one process.
void ProgramChecks() {
  // The process number keeps two runs at the same time from meeting each other's named objects.
  const std::string name = "Local\\GondiVar backend check " + std::to_string(GetCurrentProcessId());
  // Held by pointer so that this copy can be ended in the middle of the sequence, while the second
  // one lives on.
  auto first = std::make_unique<gv::Win32Program>(name);
  gv::Win32Program second(name);
  Expect(first->ClaimOnlyCopy(), "the first copy claims");
  Expect(!second.ClaimOnlyCopy(), "a second copy finds the claim taken");
  Expect(!second.ClaimOnlyCopy(), "and again: a failed try holds nothing");
  Expect(!second.EndingCopyRuns(), "no copy ends yet");
  // From here the claim is free while the first copy still exists. The three lines that follow
  // depend on this order: before it the second copy can neither see an ending copy nor claim.
  first->BeginEnding();
  Expect(!first->EndingCopyRuns(), "an ending copy does not count itself");
  Expect(second.EndingCopyRuns(), "the second copy sees the first one ending");
  Expect(second.ClaimOnlyCopy(), "the second copy claims once the first one has begun to end");
  first.reset();
  Expect(!second.EndingCopyRuns(), "the ending copy's mark goes when it ends");
  // The second copy's claim has to outlast the end of the first one, so a newcomer is still
  // refused.
  gv::Win32Program third(name);
  Expect(!third.ClaimOnlyCopy(), "a third copy finds the second one's claim");
}

// The process that started this one and the program file a process runs, as the controller
// asks them to know which installation's simulator started it: a copy of this program started
// here, held before it runs, is asked for its program, then tells whether it sees this process
// as its parent.
void ProcessChecks() {
  char own[MAX_PATH] = {};
  GetModuleFileNameA(nullptr, own, sizeof own);
  gv::Win32Desktop desktop;
  Expect(desktop.ProgramPathOfProcess(GetCurrentProcessId()) == own,
         "this program's own path: \"" + desktop.ProgramPathOfProcess(GetCurrentProcessId()) +
             "\", want \"" + own + "\"");
  std::string command = "\"" + std::string(own) + "\" parent " +
                        std::to_string(GetCurrentProcessId());
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION child{};
  if (!CreateProcessA(own, command.data(), nullptr, nullptr, FALSE, CREATE_SUSPENDED, nullptr,
                      nullptr, &startup, &child)) {
    return Expect(false, "starting a copy: error " + std::to_string(GetLastError()));
  }
  const gv::win32::KernelHandle process(child.hProcess);
  const gv::win32::KernelHandle thread(child.hThread);
  const std::string path = desktop.ProgramPathOfProcess(child.dwProcessId);
  Expect(path == own, "the copy's program: \"" + path + "\"");
  ResumeThread(thread.Get());
  DWORD code = 259;
  if (WaitForSingleObject(process.Get(), 60000) == WAIT_OBJECT_0) {
    GetExitCodeProcess(process.Get(), &code);
  }
  std::string what = "the copy does not see this process as its parent, exit code ";
  what += std::to_string(code);
  Expect(code == 0, what);
  Expect(desktop.ProgramPathOfProcess(0x7FFFFFF0).empty(), "a process that does not run");
}

int main(int argc, char** argv) {
  // The copy that ProcessChecks starts: 0 when its parent is the process named.
  if (argc == 3 && std::string(argv[1]) == "parent") {
    return gv::Win32Program("GondiVar backend check child").ParentProcessId() ==
                   std::stoul(argv[2])
               ? 0
               : 1;
  }
  if (argc != 2 && argc != 3) {
    std::printf("usage: e2e_win32_backend FOLDER [FOLDER_ON_ANOTHER_VOLUME]\n");
    return 2;
  }
  FileSystemContractChecks(argv[1]);
  FileChecks checks(argv[1]);
  checks.Run();
  if (argc == 3) checks.OtherVolume(argv[2]);
  RegistryChecks();
  EventLoopChecks();
  HotkeyChecks();
  DpiChecks();
  NumLockChecks();
  MouseChecks();
  LetterCaseChecks();
  TextConversionChecks();
  ProgramChecks();
  ProcessChecks();
  return failures == 0 ? 0 : 1;
}
