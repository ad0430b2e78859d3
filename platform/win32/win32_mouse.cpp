#include "win32/win32_mouse.h"

#include <deque>

namespace gv {
namespace {

constexpr char kHandOverClass[] = "GvMouseHandOver";
constexpr UINT kHandOverMessage = WM_APP + 1;
// Moves in a row are recorded as one; beyond this many events a thread that let no message
// through for so long is past caring for the oldest.
constexpr std::size_t kMostRecorded = 1024;
constexpr DWORD kStartTimeoutMs = 10000;

// What the hook's thread and the program's thread share. The hook's procedure is a plain
// function, one for the whole program.
struct Shared {
  SRWLOCK lock = SRWLOCK_INIT;
  std::deque<MouseEvent> recorded;  // under the lock
  bool hand_over_posted = false;    // under the lock
  HWND hand_over_window = nullptr;  // set before the thread starts
  volatile LONG calls = 0;
};
Shared g_shared;

class Locked {
 public:
  Locked() { AcquireSRWLockExclusive(&g_shared.lock); }
  ~Locked() { ReleaseSRWLockExclusive(&g_shared.lock); }
  Locked(const Locked&) = delete;
  Locked& operator=(const Locked&) = delete;
};

MouseMessage Kind(WPARAM message) {
  switch (message) {
    case WM_MOUSEMOVE: return MouseMessage::Move;
    case WM_MOUSEWHEEL: return MouseMessage::Wheel;
    case WM_LBUTTONDOWN: return MouseMessage::LeftDown;
    case WM_LBUTTONUP: return MouseMessage::LeftUp;
    case WM_MBUTTONDOWN: return MouseMessage::MiddleDown;
    case WM_MBUTTONUP: return MouseMessage::MiddleUp;
    default: return MouseMessage::Other;
  }
}

void Record(const MouseEvent& event) {
  bool post = false;
  {
    const Locked locked;
    std::deque<MouseEvent>& recorded = g_shared.recorded;
    if (event.message == MouseMessage::Move && !recorded.empty() &&
        recorded.back().message == MouseMessage::Move) {
      recorded.back() = event;
    } else if (recorded.size() < kMostRecorded) {
      recorded.push_back(event);
    }
    post = !g_shared.hand_over_posted;
    g_shared.hand_over_posted = true;
  }
  if (post) PostMessageA(g_shared.hand_over_window, kHandOverMessage, 0, 0);
}

// On the hook's thread: the system calls it from inside that thread's GetMessageA.
LRESULT CALLBACK HookProc(int code, WPARAM wparam, LPARAM lparam) {
  if (code == HC_ACTION && lparam != 0) {
    InterlockedIncrement(&g_shared.calls);
    const auto* record = reinterpret_cast<const MSLLHOOKSTRUCT*>(lparam);
    MouseEvent event{Kind(wparam), static_cast<std::int32_t>(record->pt.x),
                     static_cast<std::int32_t>(record->pt.y)};
    // The controller does nothing with the other buttons: nothing to wake its thread for.
    if (event.message != MouseMessage::Other) {
      // A wheel's turn is the signed high word of the mouse data, in the units of WHEEL_DELTA.
      static_assert(WHEEL_DELTA == kWheelNotch);
      if (wparam == WM_MOUSEWHEEL) {
        event.wheel_delta = static_cast<SHORT>(HIWORD(record->mouseData));
      }
      // The cursor as the program sees the screen: the hook's point is in physical pixels, which
      // a program that Windows scales for a monitor does not see its windows in. A move's
      // cursor is not there yet, and nothing reads it.
      POINT cursor{};
      if (event.message != MouseMessage::Move && ::GetCursorPos(&cursor)) {
        event.cursor = {static_cast<int>(cursor.x), static_cast<int>(cursor.y)};
      }
      Record(event);
    }
  }
  return CallNextHookEx(nullptr, code, wparam, lparam);
}

struct Start {
  HANDLE ready;
  bool installed = false;
};

DWORD WINAPI HookThread(LPVOID parameter) {
  auto* start = static_cast<Start*>(parameter);
  // The thread's message queue, before anyone posts WM_QUIT to it.
  MSG message;
  PeekMessageA(&message, nullptr, WM_USER, WM_USER, PM_NOREMOVE);
  // The simulator keeps every core busy: the hook answers ahead of it.
  SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_HIGHEST);
  win32::HookHandle hook(
      SetWindowsHookExA(WH_MOUSE_LL, &HookProc, GetModuleHandleA(nullptr), 0));
  const bool installed = hook.Valid();
  start->installed = installed;
  SetEvent(start->ready);  // `start` lives on the installing thread's stack until this
  if (!installed) return 1;
  while (GetMessageA(&message, nullptr, 0, 0) > 0) {
  }
  return hook.Reset() ? 0 : 2;
}

// Ends the hook's thread and waits for it: told again until it has its message queue.
bool EndThread(HANDLE thread, DWORD thread_id) {
  while (WaitForSingleObject(thread, 0) == WAIT_TIMEOUT) {
    PostThreadMessageA(thread_id, WM_QUIT, 0, 0);
    if (WaitForSingleObject(thread, 100) == WAIT_FAILED) return false;
  }
  DWORD code = 1;
  return GetExitCodeThread(thread, &code) && code == 0;
}

}  // namespace

LRESULT CALLBACK Win32Mouse::HandOverProc(HWND window, UINT message, WPARAM wparam,
                                          LPARAM lparam) {
  if (message == WM_NCCREATE) {
    const auto* create = reinterpret_cast<const CREATESTRUCTA*>(lparam);
    SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  } else if (message == kHandOverMessage) {
    if (auto* mouse = reinterpret_cast<Win32Mouse*>(GetWindowLongPtrA(window, GWLP_USERDATA))) {
      mouse->HandOver();
    }
    return 0;
  }
  return DefWindowProcA(window, message, wparam, lparam);
}

void Win32Mouse::HandOver() {
  {
    const Locked locked;
    g_shared.hand_over_posted = false;
  }
  for (;;) {
    MouseEvent event;
    {
      const Locked locked;
      if (g_shared.recorded.empty()) return;
      event = g_shared.recorded.front();
      g_shared.recorded.pop_front();
    }
    if (handler_) {
      const MouseEventHandler handler = handler_;
      handler(event);
    }
  }
}

bool Win32Mouse::InstallHook(MouseEventHandler handler) {
  if (thread_) return false;
  if (!hand_over_window_) {
    hand_over_window_ = win32::MessageWindow(kHandOverClass, &Win32Mouse::HandOverProc, this);
    if (!hand_over_window_) return false;
  }
  {
    const Locked locked;
    g_shared.recorded.clear();
    g_shared.hand_over_window = hand_over_window_.Get();
  }
  handler_ = std::move(handler);
  win32::KernelHandle ready(CreateEventA(nullptr, TRUE, FALSE, nullptr));
  if (!ready) return false;
  Start start{ready.Get()};
  thread_ = win32::KernelHandle(CreateThread(nullptr, 0, &HookThread, &start, 0, &thread_id_));
  if (!thread_ || WaitForSingleObject(ready.Get(), kStartTimeoutMs) != WAIT_OBJECT_0 ||
      !start.installed) {
    // A thread that has not answered yet must not find `start` gone: it is waited for.
    if (thread_) EndThread(thread_.Get(), thread_id_);
    thread_.Reset();
    handler_ = nullptr;
    return false;
  }
  return true;
}

bool Win32Mouse::RemoveHook() {
  if (!thread_) return false;
  // The thread takes its hook out and ends; it never waits for this one. A hook that Windows
  // removed is no more to take out.
  const bool removed = EndThread(thread_.Get(), thread_id_);
  thread_.Reset();
  handler_ = nullptr;
  const Locked locked;
  g_shared.recorded.clear();
  return removed;
}

std::uint32_t Win32Mouse::HookCalls() {
  return static_cast<std::uint32_t>(InterlockedCompareExchange(&g_shared.calls, 0, 0));
}

ScreenPoint Win32Mouse::GetCursorPos() {
  POINT point{};
  ::GetCursorPos(&point);
  return {static_cast<int>(point.x), static_cast<int>(point.y)};
}

void Win32Mouse::SetCursorPos(ScreenPoint point) { ::SetCursorPos(point.x, point.y); }

}  // namespace gv
