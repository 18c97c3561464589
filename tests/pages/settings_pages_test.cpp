// The game folder's settings pages, served by the real webnook: every key of a page's file has
// a field, the stage choice offers the stages that ship, and what the form posts is what the
// game (or the server, for its own settings) reads when it starts next.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <functional>
#include <set>

#include "common/errors.h"
#include "common/game_rc.h"
#include "game/input/button_names.h"
#include "game/input/generate_button_input.h"
#include "server/yaml/yaml_holder.h"
#include "server/yaml/yaml_parser.h"
#include "tests/input/fake_input.h"
#include "tests/pages/page_form.h"
#include "tests/pages/settings_server.h"
#include "tests/support/game_program_test.h"
#include "tests/support/log_directory.h"
#include "tests/support/loopback_client.h"
#include "tests/support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

// A file of best scores as the game keeps it: every key of every difficulty, each value its own.
std::string scoreFile() {
    std::string text;
    int value = 1000;
    for (const char* level : {"easy", "normal", "hard", "lunatic"}) {
        text += std::string(level) + "Total " + std::to_string(value++) + "\n";
        text += std::string(level) + "TotalDate 2026-12-0" + std::to_string(value % 9 + 1) + "\n";
        for (int stage = 1; stage <= 7; ++stage) {
            const std::string key = level + std::string("Stage") + std::to_string(stage);
            text += key + " " + std::to_string(value++) + "\n";
            text += key + "Date -\n";
        }
    }
    return text;
}

// The keys of a resource file, as the game reads them.
std::vector<std::string> rcKeys(const std::string& path) {
    Rc rc;
    rc.loadFile(path);
    return rc.keys();
}

// The paths of every scalar of a YAML file, "A:B" for B inside the mapping A. Sequences are
// left out: no page field can address their items.
std::vector<std::string> yamlScalarPaths(const std::string& path) {
    std::vector<std::string> paths;
    const std::unique_ptr<YamlHolder> doc = loadYaml(path);
    std::function<void(const YamlHolder&, const std::string&)> walk =
        [&](const YamlHolder& node, const std::string& prefix) {
            for (const auto& [key, child] : node.asAssoc()) {
                std::string childPath = prefix.empty() ? "" : prefix + ":";
                childPath += key;
                if (child->isScalar()) {
                    paths.push_back(childPath);
                } else if (child->isAssoc()) {
                    walk(*child, childPath);
                }
            }
        };
    walk(*doc, "");
    return paths;
}

struct Page {
    std::string address;  // what the index links and the browser asks for
    std::string file;     // the file it shows, in the game folder
};

const Page gamePage{"/save/vantle.rc", "save/vantle.rc"};
const Page dataPage{"/data/vantle.rc", "data/vantle.rc"};
const Page keysPage{"/save/key.conf", "save/key.conf"};
const Page serverPage{"/webnook.yml", "webnook.yml"};
const Page scoresPage{"/save/score.rc", "save/score.rc"};
const Page editablePages[] = {gamePage, dataPage, keysPage, serverPage};

class SettingsPagesTest : public GameProgramTest {
  protected:
    void SetUp() override {
        // The whole game folder but its rendered sounds, which no page shows.
        const fs::path shipped = VANTLE_GAME_DIR;
        for (const auto& entry : fs::recursive_directory_iterator(shipped)) {
            const fs::path relative = fs::relative(entry.path(), shipped);
            if (relative.string().rfind("data/sounds", 0) == 0) {
                continue;
            }
            if (entry.is_regular_file()) {
                dir.write(relative.string(), readShipped(relative.string()));
            }
        }
        if (!fs::exists(folder() + "/save/score.rc")) {
            dir.write("save/score.rc", scoreFile());
        }
        server = std::make_unique<SettingsServer>(folder());
        ASSERT_TRUE(server->running()) << dir.read("webnook.log");
    }

    static std::string readShipped(const std::string& relative) {
        return TempDir::read((fs::path(VANTLE_GAME_DIR) / relative).string());
    }
    const std::string& folder() const { return dir.path(); }

    // The page as served, after checking that it came with 200.
    std::string page(const std::string& address) const {
        const std::string answer = server->get(address);
        EXPECT_EQ(statusOf(answer), "HTTP/1.0 200 OK") << address << "\n" << server->log();
        return bodyOf(answer);
    }

    // The numbers N of the shipped data/stageN/stage.lua, ascending.
    std::vector<std::string> shippedStages() const {
        std::vector<int> numbers;
        for (const auto& entry : fs::directory_iterator(folder() + "/data")) {
            const std::string name = entry.path().filename().string();
            if (name.rfind("stage", 0) == 0 && fs::is_regular_file(entry.path() / "stage.lua")) {
                numbers.push_back(std::stoi(name.substr(5)));
            }
        }
        std::sort(numbers.begin(), numbers.end());
        std::vector<std::string> stages;
        stages.reserve(numbers.size());
        for (int n : numbers) {
            stages.push_back(std::to_string(n));
        }
        return stages;
    }

    std::unique_ptr<SettingsServer> server;
};

TEST_F(SettingsPagesTest, TheIndexPagesLinkEveryPage) {
    EXPECT_NE(page("/").find("href=\"/save/index.html\""), std::string::npos);
    const std::string index = page("/save/index.html");
    for (const Page& linked : {gamePage, dataPage, keysPage, serverPage, scoresPage}) {
        EXPECT_NE(index.find("href=\"" + linked.address + "\""), std::string::npos)
            << linked.address;
    }
}

TEST_F(SettingsPagesTest, EveryKeyOfAFileHasAFieldOnItsPage) {
    const std::vector<std::string> gameKeys = rcKeys(folder() + "/data/vantle.rc");
    for (const Page& edited : editablePages) {
        SCOPED_TRACE(edited.address);
        const PageForm form = readPageForm(page(edited.address));
        EXPECT_EQ(form.action, edited.address + "#saved");
        const std::vector<std::string> keys = edited.file == "webnook.yml"
                                                  ? yamlScalarPaths(folder() + "/webnook.yml")
                                                  : rcKeys(folder() + "/" + edited.file);
        ASSERT_FALSE(keys.empty());
        std::set<std::string> fields;
        for (const std::string& name : form.names) {
            ASSERT_EQ(name.rfind("set;", 0), 0u) << name;
            fields.insert(name.substr(4));
        }
        for (const std::string& key : keys) {
            EXPECT_EQ(fields.count(key), 1u) << key << " has no field";
        }
        // A field that names no key the program reads would add a stray line when saved.
        std::set<std::string> known(keys.begin(), keys.end());
        if (edited.file.find("vantle.rc") != std::string::npos) {
            known.insert(gameKeys.begin(), gameKeys.end());
            known.insert("rank");  // read with a default of 0.5 when absent
        }
        for (const std::string& field : fields) {
            EXPECT_EQ(known.count(field), 1u) << field << " is no key of " << edited.file;
        }
    }
}

TEST_F(SettingsPagesTest, TheScoresPageShowsEveryKeyOfItsFile) {
    Rc scores;
    scores.loadFile(folder() + "/save/score.rc");
    const std::string shown = page(scoresPage.address);
    EXPECT_EQ(shown.find("<form"), std::string::npos) << "the best scores are not edited";
    for (const std::string& key : scores.keys()) {
        const std::string tag = "id=\"" + key + "\">";
        const std::size_t at = shown.find(tag);
        ASSERT_NE(at, std::string::npos) << key;
        EXPECT_EQ(shown.compare(at + tag.size(), scores.get(key).size(), scores.get(key)), 0)
            << key;
    }
}

TEST_F(SettingsPagesTest, TheStageChoiceOffersTheShippedStages) {
    const std::vector<std::string> stages = shippedStages();
    ASSERT_FALSE(stages.empty());
    for (const Page& edited : {gamePage, dataPage}) {
        const PageForm form = readPageForm(page(edited.address));
        EXPECT_EQ(form.options.at("set;stage"), stages) << edited.address;
    }
}

TEST_F(SettingsPagesTest, WhatTheFormsSaveIsWhatTheGameReads) {
    const std::string lastStage = shippedStages().back();
    const PageForm game = readPageForm(page(gamePage.address));
    const std::vector<std::string>& ranks = game.options.at("set;rank");
    ASSERT_EQ(ranks, (std::vector<std::string>{"0.25", "0.5", "0.75", "1.0"}));
    EXPECT_EQ(game.values.at("set;rank"), "0.5") << "Normal is chosen while no rank is set";
    const std::string saved =
        server->post(game.target(), game.body({{"set;stage", lastStage}, {"set;rank", "0.75"}}));
    EXPECT_EQ(statusOf(saved), "HTTP/1.0 200 OK") << server->log();
    EXPECT_NE(bodyOf(saved).find("id=\"saved\""), std::string::npos);

    Rc before;
    before.loadFile(folder() + "/data/vantle.rc");
    const PageForm data = readPageForm(page(dataPage.address));
    EXPECT_EQ(statusOf(server->post(data.target(), data.body({{"set;playerSpeed", "5.5"},
                                                              {"set;bossScoreDec1", "210"}}))),
              "HTTP/1.0 200 OK");

    const PageForm keys = readPageForm(page(keysPage.address));
    EXPECT_EQ(statusOf(server->post(keys.target(), keys.body({{"set;BUTTON_3", "KEY_v JOY_2"}}))),
              "HTTP/1.0 200 OK");

    // The game's own reader, the files read as the game reads them at start-up.
    Rc rc;
    rc.loadFile(folder() + "/data/vantle.rc");
    rc.loadFile(folder() + "/save/vantle.rc");
    EXPECT_EQ(rc.getInt("stage"), std::stoi(lastStage));
    EXPECT_DOUBLE_EQ(rc.getFloat("rank"), 0.75);
    EXPECT_DOUBLE_EQ(rc.getFloat("playerSpeed"), 5.5);
    EXPECT_EQ(rc.getInt("bossScoreDec1"), 210);
    Rc after;
    after.loadFile(folder() + "/data/vantle.rc");
    for (const std::string& key : before.keys()) {
        if (key != "playerSpeed" && key != "bossScoreDec1") {
            EXPECT_EQ(after.get(key), before.get(key)) << key << " changed by the save";
        }
    }
    Rc bindings;
    bindings.loadFile(folder() + "/save/key.conf");
    EXPECT_EQ(bindings.get("BUTTON_3"), "KEY_v JOY_2");
    EXPECT_EQ(bindings.get("BUTTON_1"), "KEY_z JOY_0");

    // And the game itself starts from the saved files, at the chosen stage.
    auto vantle = startGame({"-w"});
    EXPECT_TRUE(dir.waitFor("out.txt", "data/stage" + lastStage + "/stage.lua: lua file open", 60))
        << dir.read("out.txt");
    EXPECT_EQ(dir.read("out.txt").find("Error: "), std::string::npos) << dir.read("out.txt");
    vantle->signal(SIGTERM);
    int status = -1;
    EXPECT_TRUE(vantle->waitExit(30, status));
}

// The most each number field of the Shipped values page takes is a value the game starts with
// (the window's sizes but, which the machine's display may not give).
TEST_F(SettingsPagesTest, TheGameStartsWithTheMostEveryNumberFieldTakes) {
    const PageForm data = readPageForm(page(dataPage.address));
    std::map<std::string, std::string> most;
    for (const auto& [field, number] : data.numbers) {
        if (field.rfind("set;screen", 0) != 0 && field.rfind("set;gameScreen", 0) != 0) {
            most[field] = number.max;
        }
    }
    ASSERT_EQ(most.count("set;playerBarrierMinCnt"), 1u);
    EXPECT_EQ(statusOf(server->post(data.target(), data.body(most))), "HTTP/1.0 200 OK")
        << server->log();
    auto vantle = startGame({"-w"});
    EXPECT_TRUE(dir.waitFor("out.txt", "data/stage1/stage.lua: lua file open", 60))
        << dir.read("out.txt");
    EXPECT_EQ(dir.read("out.txt").find("Error: "), std::string::npos) << dir.read("out.txt");
    vantle->signal(SIGTERM);
    int status = -1;
    EXPECT_TRUE(vantle->waitExit(30, status));
}

TEST_F(SettingsPagesTest, WhatTheServerPageSavesIsWhatTheServerReads) {
    const PageForm form = readPageForm(page(serverPage.address));
    EXPECT_EQ(form.options.at("set;DenyExternal").front(), "1") << "safe is the default";
    const int newPort = freeLoopbackPort();
    const std::string saved = server->post(
        form.target(), form.body({{"set;Port", std::to_string(newPort)}, {"set;Uptime", "1234"}}));
    EXPECT_EQ(statusOf(saved), "HTTP/1.0 200 OK") << server->log();
    EXPECT_EQ(yamlScalarPaths(folder() + "/webnook.yml"),
              yamlScalarPaths(VANTLE_GAME_DIR "/webnook.yml"));

    // A second server started on the saved file listens where the page said.
    fs::create_directory(folder() + "/again");
    fs::copy_file(folder() + "/webnook.yml", folder() + "/again/webnook.yml");
    auto again = SettingsServer::start(folder() + "/again");
    ASSERT_TRUE(again) << dir.read("again/webnook.log");
    EXPECT_NE(
        dir.read("again/webnook.log").find("wait a socket using port " + std::to_string(newPort)),
        std::string::npos);
    const std::unique_ptr<YamlHolder> doc = loadYaml(folder() + "/webnook.yml");
    EXPECT_EQ(doc->get("Uptime")->asInt(), 1234);
    EXPECT_EQ(doc->get("WindowsBrowserChain")->get("Enable")->asInt(), 0);
    again->signal(SIGTERM);
}

// Every byte but letters, digits and "_" percent-encoded, as a form posts a value.
std::string formValue(const std::string& text) {
    static const char* const hex = "0123456789ABCDEF";
    std::string out;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (std::isalnum(byte) || c == '_') {
            out += c;
        } else {
            out.append(1, '%').append(1, hex[byte >> 4]).append(1, hex[byte & 15]);
        }
    }
    return out;
}

// The Controls page takes the names of the game's key table and none that the game would not
// bind: each candidate is posted alone, and each the server stores is one the game binds to a
// source without an error.
TEST_F(SettingsPagesTest, TheControlsPageTakesOnlyKeyNamesTheGameKnows) {
    const std::string digits = "0123456789";
    std::set<std::string> table;
    for (const KeyWord& key : keyWords) {
        table.insert(std::string("KEY_") + key.word);
    }
    for (const char c : "abcdefghijklmnopqrstuvwxyz" + digits) {
        table.insert(std::string("KEY_") + c);
    }
    for (const std::string prefix : {"JOY_", "JOY1_", "JOY2_"}) {
        for (const char c : digits) {
            table.insert(prefix + c);
        }
        for (const StickWord& stick : stickWords) {
            table.insert(prefix + stick.word);
        }
    }
    std::set<std::string> candidates = table;
    for (const std::string prefix : {"KEY_", "JOY_", "JOY1_", "JOY2_", "JOY3_", "key_", "KEY"}) {
        for (char c = '!'; c <= '~'; ++c) {
            candidates.insert(prefix + c);
        }
        for (const KeyWord& key : keyWords) {
            std::string upper = key.word;
            std::transform(upper.begin(), upper.end(), upper.begin(), ::toupper);
            candidates.insert(prefix + key.word);
            candidates.insert(prefix + upper);
        }
        for (const StickWord& stick : stickWords) {
            std::string lower = stick.word;
            std::transform(lower.begin(), lower.end(), lower.begin(), ::tolower);
            candidates.insert(prefix + stick.word);
            candidates.insert(prefix + lower);
        }
        candidates.insert(prefix + "nosuchkey");
        candidates.insert(prefix + "10");
    }
    std::set<std::string> stored;
    for (const std::string& name : candidates) {
        const std::string status =
            statusOf(server->post(keysPage.address, "set;BUTTON_6=" + formValue(name)));
        if (status == "HTTP/1.0 200 OK") {
            stored.insert(name);
        } else {
            ASSERT_EQ(status, "HTTP/1.0 400 Bad Request") << name << "\n" << server->log();
        }
    }
    for (const std::string& name : table) {
        EXPECT_EQ(stored.count(name), 1u) << name << ", a name of the game's table, is refused";
    }
    // The game's own reading of each name stored, with both joysticks plugged in.
    LogDirectory log;
    FakeKeyboard keyboard;
    FakeJoystickPlatform::State platform;
    platform.plugged[0];
    platform.plugged[1];
    JoystickMgr joysticks(std::make_unique<FakeJoystickPlatform>(platform));
    joysticks.getJoystick(0);
    joysticks.getJoystick(1);
    for (const std::string& name : stored) {
        log.restart();
        std::unique_ptr<ButtonInput> source;
        try {
            source = generateButtonInputFromString(name, keyboard, joysticks);
        } catch (const Error& error) {
            ADD_FAILURE() << name << ": " << error.what();
        }
        EXPECT_TRUE(source) << name;
        EXPECT_EQ(log.lines(), std::vector<std::string>{}) << name;
    }
}

// A value the game or the server could not start with is refused, and the file stays as it was.
struct BadValue {
    Page page;
    std::string field;
    std::string value;
};

void PrintTo(const BadValue& bad, std::ostream* out) {
    *out << bad.page.address << " " << bad.field << "=" << ::testing::PrintToString(bad.value);
}

std::string badValueName(const ::testing::TestParamInfo<BadValue>& info) {
    std::string name = info.param.field.substr(4) + "_" + std::to_string(info.index);
    std::replace(name.begin(), name.end(), ':', '_');
    return name;
}

class BadValueTest : public SettingsPagesTest, public ::testing::WithParamInterface<BadValue> {};

TEST_P(BadValueTest, IsRefusedAndTheFileStaysAsItWas) {
    const BadValue& bad = GetParam();
    const PageForm form = readPageForm(page(bad.page.address));
    ASSERT_EQ(form.values.count(bad.field), 1u);
    const std::string before = dir.read(bad.page.file);
    const std::string answer = server->post(form.target(), form.body({{bad.field, bad.value}}));
    EXPECT_EQ(statusOf(answer), "HTTP/1.0 400 Bad Request") << server->log();
    EXPECT_EQ(dir.read(bad.page.file), before);
}

// A line break would split the entry into two lines in any file.
INSTANTIATE_TEST_SUITE_P(
    LineBreaks, BadValueTest,
    ::testing::Values(BadValue{keysPage, "set;BUTTON_1", "KEY_z\nBUTTON_2 KEY_q"},
                      BadValue{dataPage, "set;sePlayerShot", "shot.wav\r\nnoSound 1"},
                      BadValue{serverPage, "set;WindowsBrowserChain:Browser", "a\nb"}),
    badValueName);

// An integer setting that is empty or not an integer stops the game (or the server) at start;
// a number setting that is not a number reads as 0.
INSTANTIATE_TEST_SUITE_P(Numbers, BadValueTest,
                         ::testing::Values(BadValue{dataPage, "set;screenWidth", "abc"},
                                           BadValue{dataPage, "set;screenWidth", ""},
                                           BadValue{dataPage, "set;enemyInvTurn", "1.5"},
                                           BadValue{dataPage, "set;playerSpeed", "fast"},
                                           BadValue{gamePage, "set;stage", "two"},
                                           BadValue{serverPage, "set;Port", "eighty"},
                                           BadValue{serverPage, "set;Uptime", ""}),
                         badValueName);

// A text field the page requires, or whose pattern the value does not match, is refused as the
// browser refuses it: a binding left empty or naming a key the game does not know would lose
// its action.
INSTANTIATE_TEST_SUITE_P(Patterns, BadValueTest,
                         ::testing::Values(BadValue{keysPage, "set;UP_AXIS", ""},
                                           BadValue{keysPage, "set;BUTTON_6", "KEY_nosuchkey"},
                                           BadValue{keysPage, "set;BUTTON_1", "KEY_z,JOY_0"},
                                           BadValue{dataPage, "set;sePlayerShot", "two words"},
                                           BadValue{serverPage, "set;ContentType:html", "html"},
                                           BadValue{serverPage, "set;WindowsBrowserChain:File",
                                                    "/index.html"}),
                         badValueName);

// A number outside its field's range, or a choice that is none of the page's, is refused as
// the browser would refuse it: a raw post cannot store what the page does not offer.
INSTANTIATE_TEST_SUITE_P(
    Ranges, BadValueTest,
    ::testing::Values(
        BadValue{serverPage, "set;Port", "70000"}, BadValue{serverPage, "set;Port", "0"},
        BadValue{serverPage, "set;Uptime", "-5"}, BadValue{dataPage, "set;rokSlowDown", "1.5"},
        BadValue{dataPage, "set;bossScoreDec1", "-1"}, BadValue{dataPage, "set;screenWidth", "0"},
        // Beyond what the game reads at start-up.
        BadValue{dataPage, "set;playerBarrierMinCnt", "2147483647"},
        BadValue{dataPage, "set;screenWidth", "32768"},
        BadValue{dataPage, "set;playerSpeed", "1e10"}, BadValue{gamePage, "set;stage", "9"},
        BadValue{gamePage, "set;rank", "1e308"}, BadValue{gamePage, "set;rank", "inf"},
        BadValue{gamePage, "set;noSound", "2"}, BadValue{serverPage, "set;DenyExternal", "yes"}),
    badValueName);

// The volumes run from 0 to 100 in whole steps, on the Game page and on the shipped one.
INSTANTIATE_TEST_SUITE_P(Volumes, BadValueTest,
                         ::testing::Values(BadValue{gamePage, "set;musicVolume", "101"},
                                           BadValue{gamePage, "set;effectsVolume", "-1"},
                                           BadValue{gamePage, "set;effectsVolume", "7.5"},
                                           BadValue{dataPage, "set;musicVolume", "200"}),
                         badValueName);

// The rules are the page's, whatever the file holds now: a whole number stored in place of a
// choice, or a text field holding digits, takes its other values again.
TEST_F(SettingsPagesTest, WhatAFieldTakesDoesNotDependOnItsValue) {
    dir.write("save/vantle.rc", "rank 1\nstage 2\n");
    const PageForm game = readPageForm(page(gamePage.address));
    EXPECT_EQ(statusOf(server->post(game.target(), game.body({{"set;rank", "0.5"}}))),
              "HTTP/1.0 200 OK")
        << server->log();
    const PageForm data = readPageForm(page(dataPage.address));
    EXPECT_EQ(statusOf(server->post(data.target(), data.body({{"set;sePlayerShot", "12345"}}))),
              "HTTP/1.0 200 OK");
    const PageForm again = readPageForm(page(dataPage.address));
    EXPECT_EQ(statusOf(server->post(again.target(), again.body({{"set;sePlayerShot", "a.wav"}}))),
              "HTTP/1.0 200 OK");
    Rc rc;
    rc.loadFile(folder() + "/data/vantle.rc");
    rc.loadFile(folder() + "/save/vantle.rc");
    EXPECT_EQ(rc.get("rank"), "0.5");
    EXPECT_EQ(rc.get("sePlayerShot"), "a.wav");
}

// A key a resource line cannot hold as a key is refused with the reason, and nothing is stored.
TEST_F(SettingsPagesTest, KeysThatALineCannotHoldAreRefused) {
    const std::string before = dir.read("save/vantle.rc");
    const std::pair<const char*, const char*> cases[] = {
        {"set;noSound+x=1", "a key cannot hold white space"},
        {"set;noSound%09=1", "a key cannot hold control characters"},
        {"set;a%0Ab=1", "a key cannot hold control characters"},
        {"set;rank%3D0.75=1", "a key cannot hold &quot;=&quot;"},
        {"set;%23rank=0.75", "a key cannot start with &quot;#&quot;"},
    };
    for (const auto& [form, reason] : cases) {
        const std::string answer =
            server->post(gamePage.address, std::string(form) + "&set;stage=2");
        EXPECT_EQ(statusOf(answer), "HTTP/1.0 400 Bad Request") << form;
        EXPECT_NE(bodyOf(answer).find(reason), std::string::npos) << form << bodyOf(answer);
    }
    EXPECT_EQ(dir.read("save/vantle.rc"), before);
}

// A refusal answers in the pages' own look: their stylesheet and title, the message at the
// field it is about, and a way back to the form that keeps what was typed.
TEST_F(SettingsPagesTest, ARefusalIsAPageInThePagesLook) {
    const PageForm form = readPageForm(page(serverPage.address));
    const std::string answer = server->post(form.target(), form.body({{"set;Port", "70000"}}));
    EXPECT_EQ(statusOf(answer), "HTTP/1.0 400 Bad Request");
    const std::string body = bodyOf(answer);
    for (const char* part :
         {"<link rel=\"stylesheet\" href=\"/save/settings.css\">",
          "<title>vantle settings: server</title>", "<h2>Port</h2>", "Port must be at most 65535",
          "Nothing was stored in", "<a class=\"button\" href=\"/webnook.yml\""}) {
        EXPECT_NE(body.find(part), std::string::npos) << part << "\n" << body;
    }
    EXPECT_NE(server->log().find("[WARN] webnook.yml: Port must be at most 65535"),
              std::string::npos);
}

// A value set by hand that none of a select's choices holds is shown as a choice of its own,
// and the form as the page offers it (the browser's Save) keeps it.
TEST_F(SettingsPagesTest, AValueSetByHandIsKeptByTheNextSave) {
    const std::string others =
        "noSound 0\nmusicVolume 50\neffectsVolume 40\nscreenFull 0\nscreenBpp 0\ntimerEnable 1\n"
        "windowScale 2\nshowStats 0\n";
    dir.write("save/vantle.rc", "rank 0.6\nstage 9\n" + others);
    const std::string shown = page(gamePage.address);
    EXPECT_NE(shown.find("<option value=\"0.6\" selected>0.6 (set by hand)</option>"),
              std::string::npos)
        << shown;
    EXPECT_NE(shown.find("<option value=\"9\" selected>9 (set by hand)</option>"),
              std::string::npos);
    const PageForm form = readPageForm(shown);
    EXPECT_EQ(form.values.at("set;rank"), "0.6");
    EXPECT_EQ(form.values.at("set;stage"), "9");
    EXPECT_EQ(statusOf(server->post(form.target(), form.body())), "HTTP/1.0 200 OK")
        << server->log();
    EXPECT_EQ(dir.read("save/vantle.rc"), "rank 0.6\nstage 9\n" + others);
    // Once a choice of the page is stored, the hand-set value is gone from the page.
    EXPECT_EQ(statusOf(server->post(form.target(), form.body({{"set;rank", "0.75"}}))),
              "HTTP/1.0 200 OK");
    EXPECT_EQ(page(gamePage.address).find("0.6 (set by hand)"), std::string::npos);
    EXPECT_EQ(statusOf(server->post(form.target(), form.body({{"set;rank", "0.6"}}))),
              "HTTP/1.0 400 Bad Request");
}

// A player's file from before the volumes were settings shows them at the shipped values, and
// the next Save stores those.
TEST_F(SettingsPagesTest, AGameFileWithoutTheVolumesOffersTheShippedOnes) {
    dir.write("save/vantle.rc", "rank 0.75\n");
    const PageForm form = readPageForm(page(gamePage.address));
    Rc shipped;
    shipped.loadFile(folder() + "/data/vantle.rc");
    for (const char* key : {"musicVolume", "effectsVolume"}) {
        EXPECT_EQ(form.values.at(std::string("set;") + key), shipped.get(key)) << key;
    }
    EXPECT_EQ(statusOf(server->post(form.target(), form.body())), "HTTP/1.0 200 OK")
        << server->log();
    Rc saved;
    saved.loadFile(folder() + "/save/vantle.rc");
    EXPECT_EQ(saved.get("musicVolume"), shipped.get("musicVolume"));
    EXPECT_EQ(saved.get("effectsVolume"), shipped.get("effectsVolume"));
}

TEST_F(SettingsPagesTest, TheRootPageSaysHowToStartTheGame) {
    EXPECT_NE(page("/").find("Start the game with <code>tools/play.sh</code>"), std::string::npos);
}

// A folder laid out as tools/player_dir.sh lays a player's: its own save/ and webnook.yml, the
// shipped data/ and pages through links into content elsewhere. The shipped values there are
// shown read-only and never written, even by root and even where the file's own permissions
// would let the server write it.
TEST_F(SettingsPagesTest, ShippedContentOutsideTheServedFolderIsShownButNeverChanged) {
    const std::string player = folder() + "/player";
    fs::create_directories(player + "/save");
    for (const auto& entry : fs::directory_iterator(folder() + "/save")) {
        const fs::path to = fs::path(player) / "save" / entry.path().filename();
        if (entry.path().extension() == ".html" || entry.path().extension() == ".css") {
            fs::create_symlink(entry.path(), to);
        } else {
            fs::copy_file(entry.path(), to);
        }
    }
    fs::create_directory_symlink(folder() + "/data", player + "/data");
    fs::create_symlink(folder() + "/index.html", player + "/index.html");
    fs::copy_file(folder() + "/webnook.yml", player + "/webnook.yml");
    SettingsServer playerServer(player);
    ASSERT_TRUE(playerServer.running()) << TempDir::read(player + "/webnook.log");

    const std::string shipped = dir.read("data/vantle.rc");
    const std::string answer = playerServer.get(dataPage.address);
    ASSERT_EQ(statusOf(answer), "HTTP/1.0 200 OK");
    const std::string shown = bodyOf(answer);
    EXPECT_NE(shown.find("<fieldset disabled>"), std::string::npos);
    EXPECT_NE(shown.find("id=\"readonly\""), std::string::npos);
    EXPECT_NE(shown.find("<a href=\"/save/vantle.rc\">Game</a> page"), std::string::npos);
    EXPECT_EQ(shown.find("type=\"submit\""), std::string::npos) << "no Save";

    const PageForm form = readPageForm(shown);
    const std::string refused =
        playerServer.post(form.target(), form.body({{"set;playerSpeed", "9"}}));
    EXPECT_EQ(statusOf(refused), "HTTP/1.0 403 Forbidden");
    EXPECT_NE(bodyOf(refused).find("lies outside the folder this server serves"),
              std::string::npos);
    EXPECT_EQ(dir.read("data/vantle.rc"), shipped);

    // The player's own files there take saves, and the served folder's own shipped page too.
    EXPECT_EQ(statusOf(playerServer.post(gamePage.address, "set;rank=0.75")), "HTTP/1.0 200 OK");
    EXPECT_NE(TempDir::read(player + "/save/vantle.rc").find("rank 0.75"), std::string::npos);
    EXPECT_NE(page(dataPage.address).find("type=\"submit\""), std::string::npos);
    EXPECT_EQ(page(dataPage.address).find("<fieldset disabled>"), std::string::npos);
}

// A save that was ended half-way leaves a temporary file beside its file: the server never
// lists or serves one, and removes those of ended processes when it starts.
TEST_F(SettingsPagesTest, UnfinishedSavesAreNeverServedAndRemovedAtStart) {
    const pid_t ended = fork();
    if (ended == 0) {
        _exit(0);
    }
    ASSERT_GT(ended, 0);
    int status = 0;
    ASSERT_EQ(waitpid(ended, &status, 0), ended);
    const std::string stale = "save/.vantle.rc.save-" + std::to_string(ended) + "-a1B2c3";
    const std::string live = "save/.vantle.rc.save-" + std::to_string(getpid()) + "-d4E5f6";
    const std::string again = folder() + "/again";
    fs::create_directories(again + "/save");
    fs::copy_file(folder() + "/webnook.yml", again + "/webnook.yml");
    for (const char* file : {"save/vantle.rc", "save/vantle.rc.html"}) {
        fs::copy_file(folder() + "/" + file, again + "/" + file);
    }
    for (const std::string& temp : {stale, live}) {
        TempDir::write((fs::path(again) / temp).string(), "rank 0.7");
    }
    SettingsServer second(again);
    ASSERT_TRUE(second.running()) << TempDir::read(again + "/webnook.log");
    EXPECT_FALSE(fs::exists(again + "/" + stale));
    EXPECT_NE(second.log().find("[INFO] removed the unfinished save ./" + stale), std::string::npos)
        << second.log();
    // One whose process still runs is left alone, and still not served.
    EXPECT_TRUE(fs::exists(again + "/" + live));
    EXPECT_EQ(statusOf(second.get("/" + live)), "HTTP/1.0 404 Not Found");
    EXPECT_EQ(statusOf(second.get("/save/.vantle.rc.save-1-abcdef")), "HTTP/1.0 404 Not Found");
    const std::string listing = second.get("/save/");
    EXPECT_EQ(statusOf(listing), "HTTP/1.0 200 OK");
    EXPECT_NE(listing.find("vantle.rc.html"), std::string::npos);
    EXPECT_EQ(listing.find(".save-"), std::string::npos) << listing;
    // A finished save leaves no temporary file.
    EXPECT_EQ(statusOf(second.post(gamePage.address, "set;rank=0.25")), "HTTP/1.0 200 OK");
    for (const auto& entry : fs::directory_iterator(again + "/save")) {
        EXPECT_TRUE(entry.path().filename() == fs::path(live).filename() ||
                    entry.path().filename().string()[0] != '.')
            << entry.path();
    }
}

}  // namespace
