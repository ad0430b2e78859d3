#pragma once
// The camera the pilot moves: its pose, the definition it is added to, its move rate, whether it
// may be moved at all, the ground under it, and the side step that a side move carries on with.
// Every input changes the pose through the operations here, and each sends the pose (all of it,
// or the offsets a move changed) with the camera command.
#include <cstdint>
#include <string>

#include "pose.h"
#include "screen_edges.h"
#include "sim_link.h"
#include "simenv/camera_files.h"

namespace gv {

// After a side move, the offset change of a forward side move; repeated while not zero.
struct SideStepValue {
  double dx = 0;
  double dz = 0;
  bool Stored() const { return dx != 0 || dz != 0; }
};

// The camera's values, by the names the rest of the system knows them by.
struct CameraValues {
  CameraPose pose;           // CameraPose
  InitialPose initial_pose;  // InitialPose
  double MoveRate = 0.1;
  std::int16_t AdjustMode = 0;  // 2: the camera may be moved, else 0
  int DefinitionSource = 0;     // 1: cameras.cfg, 2: the aircraft's file
  int CockpitFlag = 0;
  double GroundLimit = 0;  // the lowest y of a stepped move: ground less aircraft altitude
  SideStepValue SideStep;
};

// A stepped move: one MoveRate, cut into five sub-steps each sent at once.
enum class StepKind { None, Lift, Side, Roll, View, AxisX, AxisZ };

class Camera {
 public:
  explicit Camera(SimulatorLink& link) : link_(link) {}

  // --- what the tracker loads and stores ---
  // The start: the pose at zero, the rate 0.1, nothing may be moved.
  void Reset();
  // Before a camera's values are read: pose and definition at zero; the rate stays.
  void Clear();
  void LoadPose(const SidecarRecord& record);
  void LoadDefinition(const ViewRecord& record);
  // No input moves the camera until another one is loaded (asleep, no camera known).
  void ForbidMoves() { v_.AdjustMode = 0; }
  void SetGroundLimit(double limit) { v_.GroundLimit = limit; }
  // The pose, rounded to six places as it is stored (and so kept), as the record of `title`.
  SidecarRecord RoundedRecord(const std::string& title);

  bool Movable() const { return v_.AdjustMode == 2; }
  std::int16_t AdjustMode() const { return v_.AdjustMode; }
  const CameraPose& Pose() const { return v_.pose; }

  // --- the keys and the mouse ---
  void Send(Offset offsets = Offset::kAll) { SendCameraCommand(link_, v_.pose, offsets); }
  // NumPad 2: the pitch turned down by `degrees`, held at 90; NumPad 8: up, held at -90.
  void TiltDown(float degrees);
  void TiltUp(float degrees);
  // NumPad 4 and 6: the heading turned by `degrees`, with one correction of 360.
  void Pan(float degrees);
  // Mouse look: the view's heading (one correction of 360) and pitch (held within -89..89).
  void Look(float heading, float pitch);
  // NumPad 5 and Shift+left click: the view aimed at the aircraft's reference point.
  void AimAtAircraft();
  // Ctrl+left click: back to the definition's own eye point and angles.
  void BackToDefinition();
  // NumPad + and -: the rate doubled or halved; false when it had to be held at its limit.
  bool Faster();
  bool Slower();
  void ClearSideStep() { v_.SideStep = {}; }

  // --- stepped moves, in direction +1 (forward) or -1 (back) ---
  void Step(StepKind kind, int direction, ScreenPoint cursor, const ScreenEdges& edges);

  CameraValues& ValuesForTesting() { return v_; }

 private:
  void LiftMove(int d, bool bottom_edge);
  void SideMove(int d, ScreenPoint cursor, const ScreenEdges& edges);
  void RollMove(int d);
  void ViewMove(int d);
  void AxisMove(int d, bool of_x);

  SimulatorLink& link_;
  CameraValues v_;
};

}  // namespace gv
