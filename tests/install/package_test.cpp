// The Debian package that CPack makes of this build's install, and the checks of Debian's own
// tools on it: lintian, the AppStream and desktop entry validators, and man on every page.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/install/player_folder.h"
#include "tests/support/game_directory.h"
#include "tests/support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

// Passes when the program of a Debian package that the test runs is there.
::testing::AssertionResult installed(const std::string& program) {
    if (fs::exists(program)) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << program << " is not installed: tools/setup.sh test installs it";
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

// Every text between `open` and the next `close` in `text`, in order.
std::vector<std::string> between(const std::string& text, const std::string& open,
                                 const std::string& close) {
    std::vector<std::string> found;
    for (std::size_t at = text.find(open); at != std::string::npos; at = text.find(open, at)) {
        at += open.size();
        const std::size_t end = text.find(close, at);
        if (end == std::string::npos) {
            break;
        }
        found.push_back(text.substr(at, end - at));
    }
    return found;
}

// The package and its files, unpacked, in one folder (debian_package.cmake) made once for all
// the tests of a run: by the ctest fixture install.debian_package, which names the folder in
// VANTLE_DEBIAN_PACKAGE, or, when this program runs by itself, on its first test in a folder of
// its own. CPack takes a few seconds.
class DebianPackageTest : public ::testing::Test {
  protected:
    void SetUp() override {
        static std::unique_ptr<TempFolder> ownFolder;
        static const char* const made = std::getenv("VANTLE_DEBIAN_PACKAGE");
        static std::string folder = made != nullptr ? made : "";
        if (folder.empty()) {
            ownFolder = std::make_unique<TempFolder>();
            const std::string cpack = CPACK_COMMAND;
            const std::string build = VANTLE_BUILD_DIR;
            std::string output;
            ASSERT_TRUE(runCommand({CMAKE_COMMAND, "-DCPACK=" + cpack, "-DBUILD_DIR=" + build,
                                    "-DOUT=" + ownFolder->path(), "-P", DEBIAN_PACKAGE_SCRIPT},
                                   dir, 300, output))
                << output;
            folder = ownFolder->path();
        }
        packageFolder = folder;
        for (const auto& entry : fs::directory_iterator(packageFolder)) {
            if (entry.path().extension() == ".deb") {
                package = entry.path().string();
            }
        }
        ASSERT_EQ(fs::path(package).filename().string().rfind("vantle_", 0), 0u)
            << "no package in " << packageFolder;
    }

    // Runs a checking tool on the package's files; true when it ended with status 0. Its
    // standard output and error are kept apart.
    bool check(const std::vector<std::string>& arguments, std::string& output,
               std::string& errors) const {
        std::string both;
        const bool passed =
            runCommand(arguments, dir, 120, both, {{"LC_ALL", "C.UTF-8"}, {"MANWIDTH", "80"}});
        output = dir.read("command.out");
        errors = dir.read("command.err");
        return passed;
    }

    fs::path root() const { return packageFolder / "root"; }

    GameDirectory dir;
    fs::path packageFolder;
    std::string package;
};

TEST_F(DebianPackageTest, DependsOnTheRuntimePackagesOfWhatTheProgramsLink) {
    std::string output;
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
         {"./usr/games/vantle-play", "./usr/games/vantle-settings", "./usr/games/vantle",
          "./usr/games/webnook", "./usr/share/vantle/data/vantle.rc",
          "./usr/share/applications/vantle.desktop", "./usr/share/doc/vantle/copyright",
          "./usr/share/doc/vantle/changelog.gz"}) {
        EXPECT_NE(output.find(std::string(" ") + file + "\n"), std::string::npos) << file;
    }
}

TEST_F(DebianPackageTest, LintianFindsNoErrorAndNoWarning) {
    ASSERT_TRUE(installed("/usr/bin/lintian"));
    std::string output;
    std::string errors;
    EXPECT_TRUE(check({"/usr/bin/lintian", "--fail-on", "error,warning", package}, output, errors))
        << output << errors;
    // No tag of an error or a warning, whatever lintian's exit says.
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        EXPECT_NE(line.rfind("E: ", 0), 0u) << line;
        EXPECT_NE(line.rfind("W: ", 0), 0u) << line;
    }
}

TEST_F(DebianPackageTest, EveryCommandHasAManualPageThatManShows) {
    ASSERT_TRUE(installed("/usr/bin/man"));
    // The game's commands are in section 6; webnook, a web server and no game, in section 1.
    const std::map<std::string, std::string> sections{
        {"vantle", "6"}, {"vantle-play", "6"}, {"vantle-settings", "6"}, {"webnook", "1"}};
    std::set<std::string> commands;
    for (const auto& entry : fs::directory_iterator(root() / "usr/games")) {
        commands.insert(entry.path().filename().string());
    }
    ASSERT_EQ(commands.size(), sections.size());
    for (const auto& [command, section] : sections) {
        ASSERT_EQ(commands.count(command), 1u) << command << " is not in /usr/games";
        std::string name = command;
        name.append(".").append(section).append(".gz");
        const fs::path page = root() / "usr/share/man" / ("man" + section) / name;
        ASSERT_TRUE(fs::is_regular_file(page)) << page << " is missing";
        std::string output;
        std::string errors;
        EXPECT_TRUE(check({"/usr/bin/man", "--warnings", "-l", page.string()}, output, errors))
            << errors;
        EXPECT_EQ(errors, "") << page;
        EXPECT_NE(output.find("\nNAME\n"), std::string::npos) << output;
        EXPECT_NE(output.find("\nSYNOPSIS\n"), std::string::npos) << output;
        EXPECT_NE(output.find("\n       " + command + " "), std::string::npos) << output;
    }
}

TEST_F(DebianPackageTest, AppStreamMetadataValidatesWithTheScreenshotsOfTheReadme) {
    ASSERT_TRUE(installed("/usr/bin/appstreamcli"));
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(root() / "usr/share/metainfo")) {
        files.push_back(entry.path());
    }
    ASSERT_EQ(files.size(), 1u);
    std::string output;
    std::string errors;
    EXPECT_TRUE(
        check({"/usr/bin/appstreamcli", "validate", "--no-net", files[0].string()}, output, errors))
        << output << errors;

    // Its latest release is the package's; the desktop entry it lists is the installed one; its
    // screenshots are the repository's.
    const std::string metadata = TempDir::read(files[0].string());
    const auto releases = between(metadata, "<release version=\"", "\"");
    ASSERT_FALSE(releases.empty()) << metadata;
    ASSERT_TRUE(runCommand({"/usr/bin/dpkg-deb", "-f", package, "Version"}, dir, 60, output));
    EXPECT_EQ(releases[0] + "\n", output);
    const auto launchables = between(metadata, "<launchable type=\"desktop-id\">", "<");
    ASSERT_EQ(launchables.size(), 1u) << metadata;
    EXPECT_TRUE(fs::is_regular_file(root() / "usr/share/applications" / launchables[0]));
    std::set<std::string> shown;
    for (const std::string& image : between(metadata, "<image>", "</image>")) {
        EXPECT_EQ(image.rfind("https://", 0), 0u) << image;
        shown.insert(fs::path(image).filename().string());
    }
    std::set<std::string> screenshots;
    for (const auto& entry : fs::directory_iterator(std::string(VANTLE_SOURCE_DIR) + "/docs")) {
        if (entry.path().extension() == ".png") {
            screenshots.insert(entry.path().filename().string());
        }
    }
    EXPECT_EQ(shown, screenshots);
}

TEST_F(DebianPackageTest, DesktopEntryValidates) {
    ASSERT_TRUE(installed("/usr/bin/desktop-file-validate"));
    std::string output;
    std::string errors;
    EXPECT_TRUE(check({"/usr/bin/desktop-file-validate",
                       (root() / "usr/share/applications/vantle.desktop").string()},
                      output, errors))
        << output << errors;
    EXPECT_EQ(output + errors, "");
}

}  // namespace
