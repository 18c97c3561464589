/*
 * Runs a command to its end and keeps what it printed, and compares a player's folder with the
 * game folder and the defaults it was made from. The folder check sorts every entry of the content
 * with playersOwn, which decides whether it must be linked. The expectations only record failures,
 * so one run reports every wrong entry.
 */
#include "tests/install/player_folder.h"

#include <gtest/gtest.h>

#include "tests/support/child_process.h"
#include "tests/support/temp_dir.h"

namespace fs = std::filesystem;

bool runCommand(const std::vector<std::string>& arguments, const GameDirectory& directory,
                double seconds, std::string& output,
                const std::map<std::string, std::string>& environment) {
    // Starting at -1 makes a command that never reports a status count as failed.
    int status = -1;
    {
        ChildProcess command(arguments, directory.path(), environment,
                             directory.path() + "/command.out", directory.path() + "/command.err");
        command.waitExit(seconds, status);
    }
    output = directory.read("command.out") + directory.read("command.err");
    return status == 0;
}

void expectLinkInto(const fs::path& entry, const fs::path& content) {
    EXPECT_TRUE(fs::is_symlink(entry)) << entry << " is not a link";
    // exists follows the link, so a dangling one fails here before equivalent is asked about it.
    EXPECT_TRUE(fs::exists(entry) && fs::equivalent(entry, content)) << entry << " -> " << content;
}

namespace {

// The extension decides inside save/: save/key.conf is the player's, while a .css file there
// belongs to the content and is linked.
bool playersOwn(const std::string& relative) {
    const std::string extension = fs::path(relative).extension().string();
    return relative == "webnook.yml" ||
           (relative.rfind("save/", 0) == 0 && extension != ".html" && extension != ".css");
}

}  // namespace

void expectPlayersFolder(const fs::path& player, const fs::path& content, const fs::path& defaults,
                         bool asShipped) {
    // The log and the replays are written in the player's folder, never through a link.
    EXPECT_FALSE(fs::is_symlink(player / "out.txt"));
    EXPECT_FALSE(fs::is_symlink(player / "save/replays"));
    for (const char* own : {"webnook.yml", "save/vantle.rc", "save/key.conf", "save/score.rc"}) {
        const fs::path file = player / own;
        // symlink_status does not follow links, so a link to a regular file fails too.
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(file))) << file << " is no file";
        if (asShipped) {
            EXPECT_EQ(TempDir::read(file.string()), TempDir::read((defaults / own).string()))
                << own;
        }
    }
    // Only these two levels are walked: any other folder of the content is expected as one link.
    for (const fs::path& folder : {content, content / "save"}) {
        for (const auto& entry : fs::directory_iterator(folder)) {
            const std::string relative = fs::relative(entry.path(), content).string();
            if (relative != "save" && relative != "out.txt" && !playersOwn(relative)) {
                expectLinkInto(player / relative, entry.path());
            }
        }
    }
    // The iterator does not enter linked folders, so only the player's own ones are searched.
    for (const auto& entry : fs::recursive_directory_iterator(player)) {
        EXPECT_NE(entry.path().extension(), ".partial") << "a copy left half-made";
    }
}
