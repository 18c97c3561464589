// The installed game: this build installed into a temporary prefix, the player's commands
// started from there with their own XDG_DATA_HOME (under a private X server for the game), and
// the Debian package that CPack makes of the same install.
#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/pages/settings_server.h"
#include "tests/support/child_process.h"
#include "tests/support/game_directory.h"
#include "tests/support/game_environment.h"
#include "tests/support/game_program_test.h"
#include "tests/support/loopback_client.h"

namespace fs = std::filesystem;

namespace {

// Runs a command in `directory` to its end; true when it ended with status 0 within the time.
// What it printed is kept in `output`, standard output first.
bool runCommand(const std::vector<std::string>& arguments, const GameDirectory& directory,
                double seconds, std::string& output) {
    int status = -1;
    {
        ChildProcess command(arguments, directory.path(), {}, directory.path() + "/command.out",
                             directory.path() + "/command.err");
        command.waitExit(seconds, status);
    }
    output = directory.read("command.out") + directory.read("command.err");
    return status == 0;
}

// The player's folder and the installed content hold the same file.
void expectLinkInto(const fs::path& entry, const fs::path& content) {
    EXPECT_TRUE(fs::is_symlink(entry)) << entry << " is not a link";
    EXPECT_TRUE(fs::exists(entry) && fs::equivalent(entry, content)) << entry << " -> " << content;
}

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
        std::vector<std::string> arguments{prefix() + "/bin/" + name};
        arguments.insert(arguments.end(), options.begin(), options.end());
        auto environment = gameEnvironment(display());
        environment["XDG_DATA_HOME"] = dir.path() + "/home";
        return std::make_unique<ChildProcess>(arguments, dir.path(), environment,
                                              dir.path() + "/" + name + ".out",
                                              dir.path() + "/" + name + ".err");
    }

    // Plays with the installed vantle-play until a few statistics lines are logged, then asks
    // the game to quit as a window manager would.
    void playAndQuit() const {
        auto game = startCommand("vantle-play", {"-w"});
        ASSERT_TRUE(dir.waitFor("home/vantle/out.txt", "  TURN: 186  ", 120))
            << dir.read("vantle-play.err") << playerFile("out.txt");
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
        const fs::path path = prefix() + "/bin/" + program;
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
    // installed content.
    for (const auto& entry : fs::directory_iterator(content())) {
        const std::string name = entry.path().filename().string();
        if (name == "save") {
            continue;
        }
        if (name == "webnook.yml") {
            EXPECT_FALSE(fs::is_symlink(playerFolder() / name));
        } else {
            expectLinkInto(playerFolder() / name, entry.path());
        }
    }
    for (const auto& entry : fs::directory_iterator(content() / "save")) {
        const std::string extension = entry.path().extension().string();
        const fs::path own = playerFolder() / "save" / entry.path().filename();
        if (extension == ".html" || extension == ".css") {
            expectLinkInto(own, entry.path());
        } else {
            EXPECT_TRUE(fs::is_regular_file(own) && !fs::is_symlink(own)) << own;
        }
    }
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

// The names of the packages a Depends field asks for, without versions or alternatives' bars.
std::set<std::string> packageNames(const std::string& depends) {
    std::set<std::string> names;
    std::istringstream words(depends);
    for (std::string word; words >> word;) {
        if (word.back() == ',') {
            word.pop_back();
        }
        if (word[0] != '(' && word.back() != ')' && word != "|") {
            names.insert(word);
        }
    }
    return names;
}

TEST(DebianPackageTest, DependsOnTheRuntimePackagesOfWhatTheProgramsLink) {
    const GameDirectory dir;
    std::string output;
    ASSERT_TRUE(
        runCommand({CPACK_COMMAND, "--config", std::string(VANTLE_BUILD_DIR) + "/CPackConfig.cmake",
                    "-G", "DEB", "-B", dir.path() + "/package"},
                   dir, 240, output))
        << output;
    std::string package;
    for (const auto& entry : fs::directory_iterator(dir.path() + "/package")) {
        if (entry.path().extension() == ".deb") {
            package = entry.path().string();
        }
    }
    ASSERT_EQ(fs::path(package).filename().string().rfind("vantle_", 0), 0u) << package;

    ASSERT_TRUE(runCommand({"/usr/bin/dpkg-deb", "-f", package, "Depends"}, dir, 60, output));
    const std::set<std::string> depends = packageNames(output);
    for (const char* runtime : {"libsdl1.2debian", "libsdl-mixer1.2", "libgl1", "libglu1-mesa",
                                "liblua5.1-0", "libstdc++6", "libc6"}) {
        EXPECT_EQ(depends.count(runtime), 1u) << runtime << " missing in: " << output;
    }
    for (const std::string& name : depends) {
        EXPECT_FALSE(name.size() > 4 && name.compare(name.size() - 4, 4, "-dev") == 0)
            << name << " is a development package";
    }

    ASSERT_TRUE(runCommand({"/usr/bin/dpkg-deb", "-c", package}, dir, 60, output));
    for (const char* file :
         {"./usr/bin/vantle-play", "./usr/bin/vantle-settings", "./usr/bin/vantle",
          "./usr/share/vantle/data/vantle.rc", "./usr/share/applications/vantle.desktop"}) {
        EXPECT_NE(output.find(std::string(" ") + file + "\n"), std::string::npos) << file;
    }
}

}  // namespace
