#include "status_text.h"

#include "pilot_keys.h"

namespace gv {
namespace {

std::string Doing(const StatusFacts& f) {
  switch (f.doing) {
    case StatusFacts::Doing::Waiting: return "Waiting for the simulator";
    case StatusFacts::Doing::Ending: return "The simulator has ended: the controller ends";
    case StatusFacts::Doing::Asleep: return "Asleep: " + f.wake_key + " wakes it";
    case StatusFacts::Doing::Awake: break;
  }
  const std::string at = f.installation + ": ";
  if (f.aircraft.empty()) return at + "waiting for the aircraft";
  if (!f.catalogued) return at + f.aircraft + ", not in the catalogue: the keys do nothing";
  if (f.camera.empty()) return at + f.aircraft;
  return at + f.aircraft + ", " + f.camera + (f.movable ? "" : " (may not be moved)");
}

std::string Keys(const StatusFacts& f) {
  std::string text = "Keys: ";
  if (f.doing == StatusFacts::Doing::Asleep) {
    text += "all the simulator's but " + f.wake_key;
  } else if (f.own_keys) {
    text += std::string("your own from ") + kKeysFileName + (f.keypad ? " and the keypad" : "");
  } else if (f.digits) {
    text += "the keypad and " + f.wake_key;
  } else {
    text += "the keypad's + - * / and " + f.wake_key + " (NUMPAD=0)";
  }
  if (!f.not_taken.empty()) {
    text += "; another program holds";
    for (std::size_t i = 0; i < f.not_taken.size(); ++i) {
      text += (i ? ", " : " ") + f.not_taken[i];
    }
  }
  if (f.num_lock_off) text += "; NumLock is off: the keypad's digits do nothing";
  return text;
}

}  // namespace

std::string StatusText(const StatusFacts& facts) {
  std::string text = Doing(facts);
  // Before the start beside the simulator, and at its end, the controller holds no key.
  const bool holds = facts.doing == StatusFacts::Doing::Awake ||
                     facts.doing == StatusFacts::Doing::Asleep;
  if (holds) text += "\r\n" + Keys(facts);
  if (!facts.last_problem.empty()) text += "\r\nLast problem: " + facts.last_problem;
  return text;
}

}  // namespace gv
