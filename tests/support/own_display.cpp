// For test programs that open real windows and photograph the screen (link test_own_display):
// the whole program runs on an X server of its own, started before the first test and stopped
// after the last.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <memory>

#include "tests/support/xvfb_server.h"

namespace {

class OwnDisplay : public ::testing::Environment {
  public:
    void SetUp() override {
        server = std::make_unique<XvfbServer>();
        ::setenv("DISPLAY", server->display().c_str(), 1);
    }
    void TearDown() override {
        server.reset();
        ::unsetenv("DISPLAY");
    }

  private:
    std::unique_ptr<XvfbServer> server;
};

// GoogleTest owns and runs registered environments; registering at load time is its way of
// adding one to a gtest_main program.
[[maybe_unused]] ::testing::Environment* const ownDisplay =
    ::testing::AddGlobalTestEnvironment(new OwnDisplay);

}  // namespace
