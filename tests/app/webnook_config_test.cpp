// The game's reading of webnook.yml gives what the server's own reader gives, for the shipped
// file, the file as the Server page writes it and hand-written ones.
#include "game/app/webnook_config.h"

#include <gtest/gtest.h>

#include <exception>
#include <memory>
#include <string>

#include "common/file_util.h"
#include "server/yaml/yaml_parser.h"
#include "tests/support/game_directory.h"

namespace {

// What the server reads: the scalar `key` (or `inner` below it) of the root, "" for none.
std::string serverValue(const YamlHolder* root, const std::string& key,
                        const std::string& inner = "") {
    const YamlHolder* node = root ? root->get(key) : nullptr;
    // A missing outer key leaves `node` null, so the inner lookup is skipped and the result below
    // becomes "".
    if (node && !inner.empty()) {
        node = node->get(inner);
    }
    // Only exceptions from asString become "" here; the lookups above stand outside the try.
    try {
        return node ? node->asString() : "";
    } catch (const std::exception&) {
        return "";
    }
}

// The port as the server sees it: a missing key, a value that asInt rejects by throwing and a
// number outside 0 to 65535 all give nullopt.
std::optional<std::int32_t> serverPort(const YamlHolder* root) {
    const YamlHolder* node = root ? root->get("Port") : nullptr;
    try {
        // -1 stands for a missing key and fails the range check below, just as an out-of-range
        // number does.
        const std::int32_t port = node ? node->asInt() : -1;
        return port >= 0 && port <= 65535 ? std::optional<std::int32_t>(port) : std::nullopt;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

TEST(WebnookConfig, ReadsWhatTheServerReads) {
    // No expected values stand beside the texts: the server's parser supplies them, so a new case
    // needs only its text.
    const std::string cases[] = {
        GameDirectory::repositoryFile("data/webnook.yml"),
        // As the Server page writes it.
        std::string(
            "--- # mockYAML:0.1\r\nPort: 8123\r\nRcSeparator: \" \"\r\nCgiSuffix:\r\n\t- cgi\r\n") +
            "WindowsBrowserChain:\r\n\tEnable: 1\r\n\tBrowser: \"my browser\"\r\n\tFile: a\\b",
        "# first\n\n---\nPort: 8080 # the port\nUptime: 5\n",
        "---\n'Port' : '9000'\nWindowsBrowserChain:\n  Enable: 0 # not now\n  File: \"x\\ty\"\n",
        "---\rPort: \"7000\"\rPort: 7001\r",
        "---\nOther:\n  Port: 1\nPort: 2\n",
        "---\n  Port: 3\nUptime: 4\n",
        "---\nWindowsBrowserChain:\nEnable: 1\nPort: 5\n",
        "---\nPort: 65536\n",
        "---\nPort: 80x\n",
        "---\nPort:\n",
        "Port: 8750\n",
        "---\nPort 8080\nUptime: 5\n",
        "---\nPort: 'open\n",
        "---\nPort: \"a\" b\n",
    };
    for (const std::string& text : cases) {
        // Stays null when parseYaml throws; the helpers then answer nullopt and "", so the game
        // must report no port, no browser start and empty names for such a text.
        std::unique_ptr<YamlHolder> root;
        try {
            root = parseYaml(text);
        } catch (const std::exception&) {
        }
        const WebnookConfig config = readWebnookConfig(text);
        EXPECT_EQ(config.port, serverPort(root.get())) << text;
        // Enable is compared as text, so "0" and a missing key both mean false.
        EXPECT_EQ(config.startsBrowser,
                  serverValue(root.get(), "WindowsBrowserChain", "Enable") == "1")
            << text;
        EXPECT_EQ(config.browser, serverValue(root.get(), "WindowsBrowserChain", "Browser"))
            << text;
        EXPECT_EQ(config.browserFile, serverValue(root.get(), "WindowsBrowserChain", "File"))
            << text;
    }
    // The loop proves only that both readers agree, which they would even if both found nothing;
    // this pins the shipped file's actual port.
    EXPECT_EQ(readWebnookConfig(GameDirectory::repositoryFile("data/webnook.yml")).port, 8750);
}

}  // namespace
