// Short rumbles for hits and crashes: the connected game controllers shake;
// with none connected it does nothing.
#pragma once

namespace engine {

class Vibration {
  public:
    // Rumbles every open-able controller for `milliseconds`, at full strength.
    // Returns how many controllers took it.
    static int vibrate(int milliseconds = 400);
};

}  // namespace engine
