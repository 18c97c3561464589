#pragma once

#include <memory>
#include <string>

#include "tests/support/child_process.h"

// A private X server for end-to-end tests, on a display number it picks itself, stopped on
// destruction. -noreset keeps quick successive SDL starts from failing.
class XvfbServer {
  public:
    // `screen` as Xvfb's -screen takes it: width x height x depth.
    explicit XvfbServer(const std::string& screen = "640x480x24");
    ~XvfbServer();

    // For DISPLAY, for example ":3".
    const std::string& display() const { return displayName; }

  private:
    std::unique_ptr<ChildProcess> process;
    std::string displayName;
};
