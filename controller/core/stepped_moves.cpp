// One notch of scrolling or one press of NumPad 9 or 3: a move of one MoveRate, chosen by where
// the cursor stands and which keys are held; the camera makes it.
#include "stepped_moves.h"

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

}  // namespace gv
