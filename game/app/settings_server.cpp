/*
 * Gets the settings pages in front of the player: the config file gives a port, a probe of it
 * decides whether the server program must be started, and a browser is then started on the
 * address. The browser comes last because the page can load only once the port answers. A program
 * that cannot be started is reported as text in the result, not as an exception.
 */
#include "game/app/settings_server.h"

#include <exception>
#include <sstream>
#include <vector>

#include "common/decimal.h"
#include "common/file_util.h"
#include "common/log.h"
#include "game/app/settings_platform.h"
#include "game/app/webnook_config.h"

namespace {

// The desktop's own way to open an address, for a webnook.yml that names no browser.
const char* const desktopOpener = "xdg-open";

SettingsServer::Opened failed(std::string address, const std::string& problem) {
    logWarn("settings: " + problem);
    return {std::move(address), problem};
}

}  // namespace

SettingsServer::SettingsServer(SettingsPlatform& platform, std::string webnookProgram,
                               std::string configFile)
    : platform(platform),
      webnookProgram(std::move(webnookProgram)),
      configFile(std::move(configFile)) {}

SettingsServer::Opened SettingsServer::open() {
    std::string text;
    if (!readWholeFile(configFile, text)) {
        return failed("", "cannot read " + configFile);
    }
    const WebnookConfig config = readWebnookConfig(text);
    if (!config.port) {
        return failed("", configFile + " names no port");
    }
    // With the port known, the failures below still hand the address back for the caller to show.
    const std::string address = "http://localhost:" + toDecimal(*config.port) + "/";

    bool browserByServer = false;
    if (platform.answers(*config.port)) {
        logInfo("settings: a server answers at " + address);
    } else {
        try {
            platform.start({webnookProgram});
        } catch (const std::exception& error) {
            return failed(address,
                          std::string("cannot start the settings server: ") + error.what());
        }
        logInfo("settings: started " + webnookProgram);
        int polls = 0;
        while (!platform.answers(*config.port)) {
            // The last failed probe returns without a wait: 60 probes have 59 waits of 50 ms
            // between them, about 2.95 seconds.
            if (++polls == startPolls) {
                return failed(address, "the settings server does not answer");
            }
            platform.wait(pollMilliseconds);
        }
        // Stays false for a server that was already answering, so the page is opened below in that
        // case.
        browserByServer = config.startsBrowser;
    }
    if (!browserByServer) {
        std::vector<std::string> command;
        // Splits on whitespace alone: quotes group nothing, and a blank Browser gives no words.
        std::istringstream words(config.browser);
        for (std::string word; words >> word;) {
            command.push_back(word);
        }
        if (command.empty()) {
            command.push_back(desktopOpener);
        }
        command.push_back(address + config.browserFile);
        try {
            platform.start(command);
        } catch (const std::exception& error) {
            return failed(address, std::string("cannot start the browser: ") + error.what());
        }
        logInfo("settings: opened " + address + config.browserFile + " with " + command[0]);
    }
    return {address, ""};
}
