// The installed game: this build installed into a temporary prefix, the player's commands
// started from there with their own XDG_DATA_HOME (under a private X server for the game).
#include <gtest/gtest.h>
#include <signal.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "tests/install/player_folder.h"
#include "tests/pages/settings_server.h"
#include "tests/support/child_process.h"
#include "tests/support/game_directory.h"
#include "tests/support/game_environment.h"
#include "tests/support/game_program_test.h"
#include "tests/support/loopback_client.h"

namespace fs = std::filesystem;

namespace {

class InstalledGameTest : public GameProgramTest {
  protected:
    void SetUp() override {
        std::string output;
        ASSERT_TRUE(runCommand({CMAKE_COMMAND, "--install", VANTLE_BUILD_DIR, "--prefix", prefix()},
                               dir, 120, output))
            << output;
    }

    // The fixture's folder holds the prefix and the player's XDG_DATA_HOME.
    std::string prefix() const { return dir.path() + "/prefix"; }
    fs::path content() const { return prefix() + "/share/vantle"; }
    fs::path playerFolder() const { return dir.path() + "/home/vantle"; }
    std::string playerFile(const std::string& relative) const {
        return dir.read("home/vantle/" + relative);
    }
    void writePlayerFile(const std::string& relative, const std::string& text) const {
        dir.write("home/vantle/" + relative, text);
    }

    // Starts an installed command with XDG_DATA_HOME in the fixture's folder; its output goes to
    // NAME.out and NAME.err there.
    std::unique_ptr<ChildProcess> startCommand(const std::string& name,
                                               const std::vector<std::string>& options = {}) const {
        std::vector<std::string> arguments{prefix() + "/games/" + name};
        arguments.insert(arguments.end(), options.begin(), options.end());
        auto environment = gameEnvironment(display());
        environment["XDG_DATA_HOME"] = dir.path() + "/home";
        return std::make_unique<ChildProcess>(arguments, dir.path(), environment,
                                              dir.path() + "/" + name + ".out",
                                              dir.path() + "/" + name + ".err");
    }

    // Plays with the installed vantle-play, which starts at the title: a play chosen there as a
    // player does (START, NORMAL, ARCADE) runs until its statistics are logged, then the game
    // is asked to quit as a window manager would.
    void playAndQuit() const {
        auto game = startCommand("vantle-play");
        ASSERT_TRUE(dir.waitFor("home/vantle/out.txt", "[INFO] scene title\r\n", 120))
            << dir.read("vantle-play.err") << playerFile("out.txt");
        const std::string window = findGameWindow();
        ASSERT_FALSE(window.empty());
        ASSERT_TRUE(xdotool({"windowfocus", "--sync", window}));
        for (int choice = 0; choice < 3; ++choice) {
            ASSERT_TRUE(
                xdotool({"keydown", "Return", "sleep", "0.1", "keyup", "Return", "sleep", "0.15"}));
        }
        ASSERT_TRUE(dir.waitFor("home/vantle/out.txt", "[INFO] scene game\r\n", 60))
            << playerFile("out.txt");
        // The play's statistics lines are the ones that count objects.
        ASSERT_TRUE(dir.waitFor("home/vantle/out.txt", "  OBJS: ", 60)) << playerFile("out.txt");
        game->signal(SIGTERM);
        int status = -1;
        ASSERT_TRUE(game->waitExit(30, status)) << "the game does not quit";
        EXPECT_EQ(status, 0) << dir.read("vantle-play.err");
        const std::string log = playerFile("out.txt");
        EXPECT_NE(log.find("[INFO] init done\r\n"), std::string::npos) << log;
        EXPECT_NE(log.find("[INFO] quit done\r\n"), std::string::npos) << log;
        EXPECT_EQ(log.find("[ERROR]"), std::string::npos) << log;
    }
};

TEST_F(InstalledGameTest, PutsProgramsContentAndDesktopEntryInPlace) {
    for (const char* program : {"vantle", "webnook", "vantle-play", "vantle-settings"}) {
        const fs::path path = prefix() + "/games/" + program;
        EXPECT_TRUE(fs::is_regular_file(path) &&
                    (fs::status(path).permissions() & fs::perms::owner_exec) != fs::perms::none)
            << path << " is not an installed program";
    }
    // The whole game folder of the build, rendered files included.
    for (const char* file : {"bgl.bmp", "webnook.yml", "data/vantle.rc", "data/moji.txt",
                             "data/stage1/stage.lua", "data/sounds/shot.wav",
                             "data/sounds/stage1.ogg", "save/vantle.rc", "save/vantle.rc.html"}) {
        EXPECT_TRUE(fs::is_regular_file(content() / file)) << file << " is not installed";
    }
    // The player's defaults as the repository ships them, whatever a play in the build's own
    // folder has written there.
    for (const char* own : {"save/vantle.rc", "save/key.conf", "save/score.rc"}) {
        EXPECT_EQ(dir.read("prefix/share/vantle/" + std::string(own)),
                  GameDirectory::repositoryFile(own))
            << own;
    }
    EXPECT_EQ(dir.read("prefix/share/vantle/webnook.yml"),
              GameDirectory::repositoryFile("data/webnook.yml"));

    const std::string entry = dir.read("prefix/share/applications/vantle.desktop");
    EXPECT_EQ(entry.rfind("[Desktop Entry]\n", 0), 0u) << entry;
    EXPECT_NE(entry.find("\nExec=vantle-play\n"), std::string::npos) << entry;
    EXPECT_NE(entry.find("\nIcon=vantle\n"), std::string::npos) << entry;
    const std::string icon = dir.read("prefix/share/icons/hicolor/64x64/apps/vantle.png");
    // A PNG whose header (the first chunk) says 64 x 64.
    ASSERT_GE(icon.size(), 24u);
    EXPECT_EQ(icon.substr(0, 8), "\x89PNG\r\n\x1a\n");
    EXPECT_EQ(icon.substr(12, 12), std::string("IHDR\0\0\0\x40\0\0\0\x40", 12));
}

TEST_F(InstalledGameTest, FirstPlayMakesThePlayersFolderFromTheInstalledContent) {
    ASSERT_FALSE(fs::exists(playerFolder()));
    playAndQuit();

    // What the player owns is a copy of the shipped defaults; everything else links into the
    // installed content. The game has written its best scores since.
    expectPlayersFolder(playerFolder(), content(), content(), false);
    for (const char* own : {"webnook.yml", "save/vantle.rc", "save/key.conf"}) {
        EXPECT_EQ(playerFile(own), dir.read("prefix/share/vantle/" + std::string(own))) << own;
    }

    // What the game writes stays in the player's folder.
    EXPECT_TRUE(fs::is_directory(playerFolder() / "save/replays"));
    EXPECT_FALSE(fs::exists(content() / "out.txt"));
    EXPECT_FALSE(fs::exists(content() / "save/replays"));
}

TEST_F(InstalledGameTest, NextPlayKeepsThePlayersFilesAndRestoresTheLinks) {
    playAndQuit();
    const std::string settings = playerFile("save/vantle.rc") + "rank 0.75\n";
    writePlayerFile("save/vantle.rc", settings);
    const std::string serverSettings = playerFile("webnook.yml") + "# mine\n";
    writePlayerFile("webnook.yml", serverSettings);
    fs::remove(playerFolder() / "bgl.bmp");
    fs::remove(playerFolder() / "out.txt");

    playAndQuit();
    EXPECT_EQ(playerFile("save/vantle.rc"), settings);
    EXPECT_EQ(playerFile("webnook.yml"), serverSettings);
    expectLinkInto(playerFolder() / "bgl.bmp", content() / "bgl.bmp");
}

TEST_F(InstalledGameTest, SettingsCommandServesThePlayersFolder) {
    // The player's own files before the first run: the command must leave them as they are.
    const int port = freeLoopbackPort();
    const std::string serverSettings = SettingsServer::configWithPort(content(), port);
    writePlayerFile("webnook.yml", serverSettings);
    writePlayerFile("save/vantle.rc", "rank 0.75\n");

    auto server = startCommand("vantle-settings");
    const std::string address = "http://localhost:" + std::to_string(port) + "/";
    ASSERT_TRUE(dir.waitFor("vantle-settings.out",
                            "[INFO] wait a socket using port " + std::to_string(port), 60))
        << dir.read("vantle-settings.out") << dir.read("vantle-settings.err");
    EXPECT_EQ(dir.read("vantle-settings.out").rfind("vantle settings: " + address + "\n", 0), 0u);

    // The page is the installed template, filled from the player's own file.
    std::string page;
    ASSERT_TRUE(tool({"/usr/bin/curl", "-sSf", address + "save/vantle.rc"}, &page));
    EXPECT_NE(page.find("<option value=\"0.75\" selected>Hard</option>"), std::string::npos)
        << page;
    server->signal(SIGTERM);

    EXPECT_EQ(playerFile("webnook.yml"), serverSettings);
    EXPECT_EQ(playerFile("save/vantle.rc"), "rank 0.75\n");
    expectLinkInto(playerFolder() / "save/vantle.rc.html", content() / "save/vantle.rc.html");
}

// The settings server of the installed game shows the installed shipped values read-only and
// never writes them (the tests run as root, who could), and its root page names the installed
// command.
TEST_F(InstalledGameTest, SettingsNeverChangeTheInstalledContent) {
    const int port = freeLoopbackPort();
    writePlayerFile("webnook.yml", SettingsServer::configWithPort(content(), port));
    const std::string shipped = dir.read("prefix/share/vantle/data/vantle.rc");
    auto server = startCommand("vantle-settings");
    const std::string address = "http://localhost:" + std::to_string(port) + "/";
    ASSERT_TRUE(dir.waitFor("vantle-settings.out", "wait a socket using port", 60))
        << dir.read("vantle-settings.out") << dir.read("vantle-settings.err");

    std::string page;
    ASSERT_TRUE(tool({"/usr/bin/curl", "-sSf", address + "data/vantle.rc"}, &page));
    EXPECT_NE(page.find("<fieldset disabled>"), std::string::npos) << page;
    EXPECT_EQ(page.find("type=\"submit\""), std::string::npos) << "no Save";
    std::string refused;
    EXPECT_TRUE(tool({"/usr/bin/curl", "-sS", "-o", "/dev/null", "-w", "%{http_code}", "-d",
                      "set;playerSpeed=9", address + "data/vantle.rc"},
                     &refused));
    EXPECT_EQ(refused, "403");
    EXPECT_EQ(dir.read("prefix/share/vantle/data/vantle.rc"), shipped);
    ASSERT_TRUE(tool({"/usr/bin/curl", "-sSf", address}, &page));
    EXPECT_NE(page.find("Start the game with <code>vantle-play</code>"), std::string::npos) << page;
    server->signal(SIGTERM);
}

}  // namespace
