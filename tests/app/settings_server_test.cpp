// The SETTINGS entry: the folder's settings server started unless one answers, the browser on
// its settings page; once with a fake system, once with the real webnook on loopback.
#include "game/app/settings_server.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <string>
#include <vector>

#include "common/errors.h"
#include "game/app/settings_platform.h"
#include "tests/support/log_directory.h"
#include "tests/support/loopback_client.h"

namespace {

using Commands = std::vector<std::vector<std::string>>;

// A system where the port answers from a given poll on, and programs start or fail to.
class FakePlatform : public SettingsPlatform {
  public:
    // -1: never.
    int answersFromPoll = 0;
    bool startFails = false;
    // Counts polls only while answersFromPoll is not negative; with -1 the check in answers stops
    // before the increment and this stays 0.
    int polls = 0;
    int waits = 0;
    Commands started;

    bool answers(std::int32_t port) override {
        EXPECT_EQ(port, 8123);
        // The count is compared before it goes up, so 0 answers the very first poll, while 3 fails
        // polls 0, 1 and 2 and answers the fourth.
        return answersFromPoll >= 0 && polls++ >= answersFromPoll;
    }
    pid_t start(const std::vector<std::string>& argv) override {
        // A failed start throws before the command is recorded, so started holds only programs
        // that did start.
        if (startFails) {
            throw Error(argv[0] + ": cannot start: No such file or directory");
        }
        started.push_back(argv);
        return 1;
    }
    void wait(std::uint32_t) override { ++waits; }
};

// browserChain becomes the body of the last block, so each of its lines needs its own leading tab
// and closing newline.
std::string config(const std::string& browserChain) {
    return "--- # mockYAML:0.1\nPort: 8123\nWindowsBrowserChain:\n" + browserChain;
}

// With Enable 0 the server leaves the browser alone and SettingsServer has to open it; File is the
// path added to the address the browser gets.
const std::string shippedChain = "\tEnable: 0\n\tBrowser: x-www-browser\n\tFile: save/index.html\n";

class SettingsServerTest : public ::testing::Test {
  protected:
    // The file has to be written before the opening, which takes the port and the browser chain
    // from it.
    SettingsServer::Opened open(const std::string& yml) {
        log.directory().write("webnook.yml", yml);
        return SettingsServer(platform, "/games/webnook").open();
    }

    LogDirectory log;
    FakePlatform platform;
};

TEST_F(SettingsServerTest, AServerThatAnswersAlreadyIsOnlyShownInTheBrowser) {
    const SettingsServer::Opened opened = open(config(shippedChain));
    EXPECT_EQ(opened.address, "http://localhost:8123/");
    EXPECT_EQ(opened.problem, "");
    EXPECT_EQ(platform.started,
              (Commands{{"x-www-browser", "http://localhost:8123/save/index.html"}}));
}

TEST_F(SettingsServerTest, TheFoldersServerIsStartedAndTheBrowserOpenedOnceItAnswers) {
    struct Case {
        std::string chain;
        Commands started;
    };
    // Without Browser the command falls back to xdg-open, without File the address ends at the
    // slash, and the two spaces in one Browser line give no empty argument.
    const Case cases[] = {
        {shippedChain,
         {{"/games/webnook"}, {"x-www-browser", "http://localhost:8123/save/index.html"}}},
        {"\tBrowser: my  browser -new\n",
         {{"/games/webnook"}, {"my", "browser", "-new", "http://localhost:8123/"}}},
        {"\tFile: save/index.html\n",
         {{"/games/webnook"}, {"xdg-open", "http://localhost:8123/save/index.html"}}},
        // The server opens it itself.
        {"\tEnable: 1\n\tBrowser: x-www-browser\n", {{"/games/webnook"}}},
    };
    for (const Case& c : cases) {
        // A fresh fake drops the polls, waits and commands of the case before, which would
        // otherwise add to this one's.
        platform = FakePlatform();
        platform.answersFromPoll = 3;
        const SettingsServer::Opened opened = open(config(c.chain));
        EXPECT_EQ(opened.problem, "") << c.chain;
        EXPECT_EQ(platform.started, c.started) << c.chain;
        // Poll 0 fails and leads to the start, polls 1 and 2 fail with a wait each, and poll 3
        // answers: two waits.
        EXPECT_EQ(platform.waits, 2) << "the first poll is before the start";
    }
}

TEST_F(SettingsServerTest, WhatGoesWrongIsSaidAndLogged) {
    struct Case {
        std::string yml;
        int answersFromPoll;
        bool startFails;
        std::string address;
        std::string problem;
        std::size_t started;
    };
    // The last column counts the programs that did start. Without a port nothing is started and
    // the address is empty. A server that never answers counts as 1, with no browser after it. In
    // the last row poll 0 answers, so the start that fails is the browser's, and the address is
    // still given.
    const Case cases[] = {
        {"--- # mockYAML:0.1\nUptime: 5\n", 0, false, "", "webnook.yml names no port", 0},
        {config(shippedChain), -1, false, "http://localhost:8123/",
         "the settings server does not answer", 1},
        {config(shippedChain), -1, true, "http://localhost:8123/",
         "cannot start the settings server: /games/webnook: cannot start: No such file or "
         "directory",
         0},
        {config(shippedChain), 0, true, "http://localhost:8123/",
         "cannot start the browser: x-www-browser: cannot start: No such file or directory", 0},
    };
    for (const Case& c : cases) {
        platform = FakePlatform();
        platform.answersFromPoll = c.answersFromPoll;
        platform.startFails = c.startFails;
        const SettingsServer::Opened opened = open(c.yml);
        EXPECT_EQ(opened.address, c.address);
        EXPECT_EQ(opened.problem, c.problem);
        EXPECT_EQ(platform.started.size(), c.started) << c.problem;
        // The log gathers the lines of all the cases, so the whole message is searched for, up to
        // its line end.
        EXPECT_NE(log.text().find("[WARN] settings: " + c.problem + "\r\n"), std::string::npos);
    }
    // The fake still fails every start here, yet the problem named is the unreadable file: it is
    // met before any program is started.
    EXPECT_EQ(SettingsServer(platform, "w", "missing.yml").open().problem,
              "cannot read missing.yml");
}

// The real webnook of the build, started in a folder of its own on a free port, answers its
// pages; a second opening finds it answering and starts none.
TEST(SettingsServerProgram, StartsTheRealServerWhichServesTheFolder) {
    LogDirectory log;
    const int port = freeLoopbackPort();
    // The browser is the command true, which exits at once, so no window opens; Enable 0 leaves
    // starting it to SettingsServer, where it is counted.
    log.directory().write("webnook.yml",
                          "--- # mockYAML:0.1\nPort: " + std::to_string(port) +
                              "\nUptime: 60\nDenyExternal: 1\nEnableYamlResponser: 0\n"
                              "EnableRcResponser: 0\nEnableCgiResponser: 0\n"
                              "DirectoryIndex:\n\t- index.html\nContentType:\n\thtml: text/html\n"
                              "WindowsBrowserChain:\n\tEnable: 0\n\tBrowser: true\n");
    log.directory().write("index.html", "<p>settings</p>");

    // Counts the programs started through the real system.
    struct Counting : PosixSettingsPlatform {
        std::vector<pid_t> pids;
        pid_t start(const std::vector<std::string>& argv) override {
            pids.push_back(PosixSettingsPlatform::start(argv));
            return pids.back();
        }
    } platform;
    SettingsServer settings(platform, VANTLE_WEBNOOK);
    const SettingsServer::Opened opened = settings.open();
    EXPECT_EQ(opened.problem, "") << log.text();
    EXPECT_EQ(opened.address, "http://localhost:" + std::to_string(port) + "/");
    // Fatal, because pids[0] is used below and has to be the server.
    ASSERT_EQ(platform.pids.size(), 2u) << "the server, then the browser";
    const std::string answer = exchangeLoopback(port, "GET / HTTP/1.0\r\nHost: localhost\r\n\r\n");
    EXPECT_EQ(answer.rfind("HTTP/1.0 200", 0), 0u) << answer;
    EXPECT_NE(answer.find("<p>settings</p>"), std::string::npos);

    EXPECT_EQ(settings.open().problem, "");
    EXPECT_EQ(platform.pids.size(), 3u) << "only the browser again";

    ::kill(platform.pids[0], SIGTERM);
    // The server is this process's own child, so waitpid can collect it; the call blocks until the
    // server has ended, before its folder goes out of scope.
    int status = 0;
    EXPECT_EQ(::waitpid(platform.pids[0], &status, 0), platform.pids[0]);
}

}  // namespace
