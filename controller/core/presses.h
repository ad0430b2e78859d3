#pragma once
// Whether a press of a key (or a click of Quit) may act now, and the work under the busy mark:
// what decides it, for every handler, lives here. The handlers are ready from the start beside
// the simulator on; the controller is awake or asleep; the busy mark keeps the watch, the
// tracker, the sleep toggle and the zoom save out of one another; and the presses that found it
// set wait for the work in hand to end (the sleep toggle, the zoom save, Quit). Whether the
// simulator is in front is the simulator window's (simulator_window.h).
namespace gv {

// The presses' values, under the names the rest of the system knows them by; all clear at the
// start.
struct PressValues {
  bool HandlersReady = false;
  bool Awake = false;
  bool ControllerBusy = false;
  // Shift+Tab or NumPad * that found the controller busy, carried out as soon as the work in
  // hand ends.
  bool SleepTogglePending = false;
  bool ZoomSavePending = false;
  // Quit (the button, the window's close box) while the work in hand waited for a file that
  // another program holds: the unload comes when that work ends, so that none of its files is
  // left half done behind it, nor written after the unload.
  bool QuitPending = false;
  bool WaitingForHeldFile = false;
};

enum class Press {
  HandOn,  // not the controller's: another key's message, or before the handlers are ready
  LetGo,   // made in another program before the controller saw it come to the front
  Waits,   // the controller is busy: carried out when the work in hand ends
  Acts,
};

// The press that waited for the work in hand, to be carried out now.
enum class WaitingPress { None, Quit, ZoomSave, SleepToggle };

class Presses {
 public:
  // Every press's first question. `ours`: the message is the key's own (and the key may act on
  // the camera shown); `in_front`: a window of the simulator is in front now; `waits_for_work`:
  // the press acts only while the controller is idle (Shift+Tab, NumPad *), where the keypad's
  // moves act inside the work in hand.
  Press Judge(bool ours, bool in_front, bool waits_for_work) const {
    if (!ours || !v_.HandlersReady) return Press::HandOn;
    if (!in_front) return Press::LetGo;
    if (waits_for_work && v_.ControllerBusy) return Press::Waits;
    return Press::Acts;
  }
  // A press that found the controller busy. A second Shift+Tab before the work ends takes the
  // first back, as the pilot toggled twice; one zoom save is as good as several.
  void Remember(WaitingPress press);
  // Whether Quit must wait for the work in hand: it waits for a file another program holds.
  bool QuitWaits() const { return v_.WaitingForHeldFile; }

  bool Busy() const { return v_.ControllerBusy; }
  void BeginWork() { v_.ControllerBusy = true; }
  // The work has ended: the press that waited for it, to be carried out now (Quit first, then
  // the zoom save, then the sleep toggle). Once the controller is no longer `running` only Quit
  // is, and the others are dropped.
  WaitingPress EndWork(bool running) {
    v_.ControllerBusy = false;
    return TakeWaiting(running);
  }
  // The same with the busy mark left as it is.
  WaitingPress TakeWaiting(bool running);
  // Quit or the session's end: nothing waits any more.
  void Forget() { v_.QuitPending = false; }

  bool Ready() const { return v_.HandlersReady; }
  void SetReady() { v_.HandlersReady = true; }
  bool Awake() const { return v_.Awake; }
  void SetAwake(bool awake) { v_.Awake = awake; }

  // Marks the waits for a file that another program holds, nested or not.
  bool WaitingForHeldFile() const { return v_.WaitingForHeldFile; }
  void SetWaitingForHeldFile(bool waiting) { v_.WaitingForHeldFile = waiting; }

  PressValues& ValuesForTesting() { return v_; }

 private:
  PressValues v_;
};

}  // namespace gv
