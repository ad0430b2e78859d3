// One notch of scrolling or one press of NumPad 9 or 3: a move of one MoveRate, chosen by where
// the cursor stands and which keys are held; the camera makes it.
#include "stepped_moves.h"

#include "controller.h"

namespace gv {

StepKind ChooseStep(MoveTrigger trigger, ScreenPoint cursor, const ScreenEdges& edges,
                    int modifier_code, bool left_button_down, bool move_xz) {
  const bool top_or_bottom = edges.Top(cursor) || edges.Bottom(cursor);
  const bool left_or_right = edges.Left(cursor) || edges.Right(cursor);
  const StepKind sideways = move_xz ? StepKind::AxisX : StepKind::Side;
  const StepKind ahead = move_xz ? StepKind::AxisZ : StepKind::View;
  // A notch takes Shift and Ctrl as it takes the edges; a key leaves them to the edges alone.
  const bool scroll = trigger == MoveTrigger::Scroll;
  if (top_or_bottom || (scroll && modifier_code == 10)) return StepKind::Lift;
  if (left_or_right || (scroll && modifier_code == 1)) return sideways;
  if (left_button_down || (scroll && modifier_code == 11)) return StepKind::Roll;
  if (modifier_code == 0) return ahead;
  return StepKind::None;  // Space, or (for a key) a modifier held
}

int Controller::ModifierCode() {
  // Each key is looked at in a snapshot of its own.
  auto down = [this](int key) { return ReadKeyboardState()[key] != 0; };
  const bool left_ctrl = down(kKeyLeftCtrl);
  const bool right_ctrl = down(kKeyRightCtrl);
  const bool left_shift = down(kKeyLeftShift);
  const bool right_shift = down(kKeyRightShift);
  const bool space = down(kKeySpace);
  if (space) return 100;
  return (left_ctrl || right_ctrl ? 1 : 0) + (left_shift || right_shift ? 10 : 0);
}

void Controller::StepMove(int direction, MoveTrigger trigger, ScreenPoint cursor,
                          bool left_button_down) {
  if (!camera_.Movable()) return;
  const ScreenEdges edges = SimulatorEdges();
  // A cursor beyond the simulator's picture (on another monitor, say) is on none of its edges:
  // the key chooses as with the cursor in the middle.
  const ScreenPoint middle{edges.left + edges.width / 2, edges.top + edges.height / 2};
  const ScreenPoint at = edges.Inside(cursor) ? cursor : middle;
  const StepKind kind = ChooseStep(trigger, at, edges, ModifierCode(), left_button_down,
                                   s_.settings.MoveXZ != 0);
  camera_.Step(kind, direction, at, edges);
}

}  // namespace gv
