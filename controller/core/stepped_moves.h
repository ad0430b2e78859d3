#pragma once
// Which stepped move a scroll notch or NumPad 9 or 3 makes: chosen by where the cursor stands,
// which keys are held and the left button.
#include "camera.h"
#include "ports/mouse.h"
#include "screen_edges.h"

namespace gv {

enum class MoveTrigger { Scroll, Key };

// `modifier_code`: 0 none, 1 Ctrl, 10 Shift, 11 Ctrl+Shift, 100 Space (whatever else is held).
// `move_xz`: the moves that would go sideways or along the line of sight go along the
// camera's own x or z axis instead.
StepKind ChooseStep(MoveTrigger trigger, ScreenPoint cursor, const ScreenEdges& edges,
                    int modifier_code, bool left_button_down, bool move_xz);

}  // namespace gv
