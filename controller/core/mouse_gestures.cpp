/*
 * Turns mouse events into held buttons, view angles and one waiting action. The hook feeds
 * FollowButtons and ListNotch as events arrive; Timer3 later asks PendingAction what to do and,
 * for a look, calls LookAngles. The two sides meet in v_: LookAngles reads the offsets and edges
 * stored at the middle press, so a press must come before a look.
 */
#include "mouse_gestures.h"

#include <cmath>

namespace gv {
namespace {

// The number as the diagnostic list shows it: a blank where a minus sign would stand.
std::string SignedText(std::int32_t value) {
  std::string text = std::to_string(value);
  if (value >= 0) text.insert(text.begin(), ' ');
  return text;
}

}  // namespace

void MouseGestures::FollowButtons(const MouseEvent& event, const CameraPose& pose,
                                  const ScreenEdges& screen) {
  switch (event.message) {
    // The hook fills in the edges for presses and notches only, so the divisions by width and
    // height must stay inside this case.
    case MouseMessage::MiddleDown: {
      // The screen centre stands for the current heading and pitch, to one pixel's worth.
      const double width = screen.width;
      const double height = screen.height;
      const double cx0 = std::floor((pose.heading + 180.0) * width / 360);
      const double cy0 = std::floor((pose.pitch + 90.0) * height / 180);
      // At width 1920 and heading 90, cx0 is 1440 and the offset -(960 - 1440) * 0.1875 = 90,
      // which LookAngles adds to the 0 it gets at the centre.
      v_.LookOffsetHeading = -(width / 2 - cx0) * (360 / width);
      v_.LookOffsetPitch = -(height / 2 - cy0) * (180 / height);
      v_.LookEdges = screen;
      v_.RecenterPending = true;
      v_.MiddleButtonDown = true;
      break;
    }
    case MouseMessage::MiddleUp: v_.MiddleButtonDown = false; break;
    case MouseMessage::LeftDown: v_.LeftButtonDown = true; break;
    case MouseMessage::LeftUp: v_.LeftButtonDown = false; break;
    default: break;
  }
}

void MouseGestures::ListNotch(const MouseEvent& event, ScreenPoint cursor) {
  v_.ScrollEvent = event;
  v_.CursorPos = cursor;
  v_.Ausgabe.push_back(SignedText(event.x) + "   " + SignedText(event.y));
  form_.AddAusgabeItem(v_.Ausgabe.back());
  // Entry 301 pushes out the oldest one here and in the form's list, which keeps the two in step.
  if (v_.Ausgabe.size() > kAusgabeEntries) {
    v_.Ausgabe.pop_front();
    form_.RemoveAusgabeItem(0);
  }
}

MouseGestures::Action MouseGestures::PendingAction() const {
  if (v_.PendingMouseMessage == MouseMessage::Move && v_.MiddleButtonDown) return Action::Look;
  if (v_.PendingMouseMessage == MouseMessage::Wheel) return Action::Notch;
  return Action::None;
}

void MouseGestures::LookAngles(ScreenPoint cursor, float& heading, float& pitch) {
  v_.CursorPos = cursor;
  const ScreenEdges& screen = v_.LookEdges;
  const ScreenPoint at = screen.Within(cursor);
  const double width = screen.width;
  const double height = screen.height;
  // At width 1920, a cursor 300 pixels right of the centre counts as 100: vx is 1060 and the
  // heading 18.75 plus the offset.
  const double vx = std::nearbyint(width / 2 + (at.x - width / 2) / 3);
  const double vy = std::nearbyint(height / 2 + (at.y - height / 2) / 3);
  heading = static_cast<float>(vx / width * 360 - 180 + v_.LookOffsetHeading);
  pitch = static_cast<float>(vy / height * 180 - 90 + v_.LookOffsetPitch);
}

}  // namespace gv
