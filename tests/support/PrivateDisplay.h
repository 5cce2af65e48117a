// An X server of the test's own (Xvfb), so that input played with xdotool
// reaches the test's window and no window of a test running beside it.
// DISPLAY points at it while it lives.
#pragma once

#include <string>

namespace testsupport {

class PrivateDisplay {
  public:
    PrivateDisplay();
    ~PrivateDisplay();
    PrivateDisplay(const PrivateDisplay&) = delete;
    PrivateDisplay& operator=(const PrivateDisplay&) = delete;

    // Empty when the server did not start.
    const std::string& name() const { return name_; }

  private:
    int pid_ = -1;
    std::string name_, previous_;
    bool hadPrevious_ = false;
};

}  // namespace testsupport
