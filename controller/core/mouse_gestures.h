#pragma once
// The mouse's gestures as the controller follows them: the buttons held, a mouse look with the
// middle button (the offsets fixed at its press, the cursor put back at the screen's centre),
// and the one move or scroll notch recorded for Timer3, with the diagnostic list of scroll
// notches that the window's hidden list Ausgabe shows.
#include <cstddef>
#include <deque>
#include <string>

#include "pose.h"
#include "ports/controller_form.h"
#include "ports/mouse.h"
#include "screen_edges.h"

namespace gv {

// The most recent scroll entries the diagnostic list keeps.
inline constexpr std::size_t kAusgabeEntries = 300;

// The gestures' values, by the names the rest of the system knows them by.
struct MouseValues {
  bool MouseLookOn = false;  // the mouse may move the camera
  bool MiddleButtonDown = false;
  bool LeftButtonDown = false;
  bool RecenterPending = false;  // the next look step first puts the cursor at the centre
  double LookOffsetHeading = 0;  // degrees added to the cursor's heading and pitch
  double LookOffsetPitch = 0;
  ScreenEdges LookEdges;  // the simulator's edges at the middle press, for the whole look
  bool PendingMouseAction = false;  // a move or a notch waits for Timer3
  MouseMessage PendingMouseMessage = MouseMessage::Other;
  MouseEvent ScrollEvent;
  ScreenPoint CursorPos;          // where the cursor was read last
  std::deque<std::string> Ausgabe;
};

class MouseGestures {
 public:
  explicit MouseGestures(ControllerForm& form) : form_(form) {}

  // Whether the mouse may move the camera: once a camera is loaded, and while awake.
  void SetActive(bool active) { v_.MouseLookOn = active; }
  bool Active() const { return v_.MouseLookOn; }

  // Follows a button pressed or let go, whatever else: a middle press fixes the offsets that
  // make the centre of the simulator's picture (`screen`) stand for the view's heading and pitch
  // now.
  void FollowButtons(const MouseEvent& event, const CameraPose& pose, const ScreenEdges& screen);
  // The edges of the picture the look began in.
  const ScreenEdges& LookEdges() const { return v_.LookEdges; }
  bool LeftButtonDown() const { return v_.LeftButtonDown; }
  bool MiddleButtonDown() const { return v_.MiddleButtonDown; }

  // Timer3 has an action waiting: further moves and notches are dropped until it has run.
  bool ActionPending() const { return v_.PendingMouseAction; }
  // A notch as the hook sees it, with the cursor at `cursor`, in the diagnostic list.
  void ListNotch(const MouseEvent& event, ScreenPoint cursor);
  // Keeps a move or the listed notch for Timer3.
  void Record(MouseMessage message) {
    v_.PendingMouseAction = true;
    v_.PendingMouseMessage = message;
  }
  // What Timer3 has to do: a look step, a notch (with its direction, +1 away from the pilot,
  // -1 toward), or nothing (the middle button let go before it ran).
  enum class Action { None, Look, Notch };
  Action PendingAction() const;
  int NotchDirection() const {
    const int turn = v_.ScrollEvent.wheel_delta;
    return turn > 0 ? 1 : turn < 0 ? -1 : 0;
  }
  ScreenPoint NotchCursor() const { return v_.CursorPos; }
  void ActionDone() { v_.PendingMouseAction = false; }

  // The look step: whether the cursor is first to be put back at the centre (once a press).
  bool TakeRecenter() {
    const bool recenter = v_.RecenterPending;
    v_.RecenterPending = false;
    return recenter;
  }
  // The view's heading and pitch for the cursor at `cursor` in the picture the look began in:
  // three pixels of travel count as one, so the whole width turns 120 degrees and the height 60.
  void LookAngles(ScreenPoint cursor, float& heading, float& pitch);

  MouseValues& ValuesForTesting() { return v_; }

 private:
  ControllerForm& form_;
  MouseValues v_;
};

}  // namespace gv
