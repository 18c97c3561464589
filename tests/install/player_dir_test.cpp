// tools/player_dir.sh, which makes the player's own game folder for tools/play.sh and the
// installed commands: run on a copy of this build's game folder and its player's defaults,
// with XDG_DATA_HOME in the test's folder.
#include <gtest/gtest.h>
#include <signal.h>

#include <filesystem>
#include <string>

#include "tests/install/player_folder.h"
#include "tests/support/child_process.h"
#include "tests/support/game_environment.h"
#include "tests/support/game_program_test.h"

namespace fs = std::filesystem;

namespace {

class PlayerDirTest : public GameProgramTest {
  protected:
    void SetUp() override {
        fs::copy(VANTLE_GAME_DIR, content(), fs::copy_options::recursive);
        fs::copy(VANTLE_PLAYER_DEFAULTS_DIR, defaults(), fs::copy_options::recursive);
    }

    fs::path content() const { return dir.path() + "/content"; }
    fs::path defaults() const { return dir.path() + "/defaults"; }
    fs::path player() const { return dir.path() + "/home/vantle"; }

    // Prepares the player's folder as tools/play.sh does, under the same strict shell options;
    // true when that succeeded.
    bool prepare(std::string& output) const {
        return runCommand(
            {"/bin/bash", "-c", "set -euo pipefail; . \"$0\"; prepare_game_dir \"$1\" \"$2\"",
             PLAYER_DIR_SCRIPT, content().string(), defaults().string()},
            dir, 60, output, {{"XDG_DATA_HOME", dir.path() + "/home"}});
    }

    // Plays a little in the game folder itself, as `cd build/vantle-game && ../vantle` does, and
    // quits as a window manager asks.
    void playInTheGameFolder() const {
        ChildProcess game({binary(), "-w"}, content().string(), gameEnvironment(display()),
                          dir.path() + "/game.out", dir.path() + "/game.err");
        ASSERT_TRUE(dir.waitFor("content/out.txt", "  TURN: 186  ", 120)) << dir.read("game.err");
        game.signal(SIGTERM);
        int status = -1;
        ASSERT_TRUE(game.waitExit(30, status)) << "the game does not quit";
    }
};

TEST_F(PlayerDirTest, FirstRunCopiesThePlayersFilesAndLinksTheRest) {
    std::string output;
    ASSERT_TRUE(prepare(output)) << output;
    EXPECT_EQ(output, "");
    expectPlayersFolder(player(), content(), defaults());
    EXPECT_FALSE(fs::exists(player() / "out.txt"));
}

TEST_F(PlayerDirTest, NextRunKeepsThePlayersFilesAndAddsWhatIsMissing) {
    std::string output;
    ASSERT_TRUE(prepare(output)) << output;
    dir.write("home/vantle/save/vantle.rc", "rank 0.75\n");
    dir.write("home/vantle/webnook.yml", "Port: 8751\n");
    fs::remove(player() / "save/score.rc");
    fs::remove(player() / "bgl.bmp");

    ASSERT_TRUE(prepare(output)) << output;
    expectPlayersFolder(player(), content(), defaults(), false);
    EXPECT_EQ(dir.read("home/vantle/save/vantle.rc"), "rank 0.75\n");
    EXPECT_EQ(dir.read("home/vantle/webnook.yml"), "Port: 8751\n");
    EXPECT_EQ(dir.read("home/vantle/save/score.rc"), dir.read("defaults/save/score.rc"));
}

TEST_F(PlayerDirTest, AfterAPlayInTheGameFolderTakesOnlyTheShippedContent) {
    playInTheGameFolder();
    // What a play leaves there: its log, its replay and, once a stage is cleared, best scores.
    ASSERT_TRUE(fs::is_directory(content() / "save/replays"));
    dir.write("content/save/score.rc", "normalTotal 123456\n");

    std::string output;
    ASSERT_TRUE(prepare(output)) << output;
    expectPlayersFolder(player(), content(), defaults());
    EXPECT_FALSE(fs::exists(player() / "out.txt"));
    EXPECT_FALSE(fs::exists(player() / "save/replays"));
    for (const char* own : {"save/score.rc", "save/vantle.rc", "save/key.conf"}) {
        EXPECT_EQ(dir.read("home/vantle/" + std::string(own)), GameDirectory::repositoryFile(own))
            << own;
    }
}

TEST_F(PlayerDirTest, FinishesAFolderThatARunLeftHalfMade) {
    // An earlier run stopped after one file of save/ and a copy half done, with the log linked
    // into the game folder as an older version of the script made it.
    dir.write("home/vantle/save/key.conf", "UP_AXIS KEY_W\n");
    dir.write("home/vantle/save/vantle.rc.partial", "ra");
    dir.write("content/out.txt", "[INFO] init done\r\n");
    fs::create_symlink(content() / "out.txt", player() / "out.txt");

    std::string output;
    ASSERT_TRUE(prepare(output)) << output;
    expectPlayersFolder(player(), content(), defaults(), false);
    EXPECT_EQ(dir.read("home/vantle/save/key.conf"), "UP_AXIS KEY_W\n");
    EXPECT_EQ(dir.read("home/vantle/save/vantle.rc"), dir.read("defaults/save/vantle.rc"));
    EXPECT_FALSE(fs::exists(fs::symlink_status(player() / "out.txt")));
    EXPECT_EQ(dir.read("content/out.txt"), "[INFO] init done\r\n");
}

}  // namespace
