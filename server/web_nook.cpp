/*
 * Brings the server up from its configuration file and runs it. The constructor loads the
 * configuration, builds the chain of responsers and filters from it and clears away stale saves,
 * each step using what the one before it has set. run() then opens the port, starts the browser
 * and hands control to the serving loop, which passes each request it has read back to the chain.
 * Errors in the configuration or the port are thrown to the caller, while a browser that cannot be
 * started costs a warning.
 */
#include "server/web_nook.h"

#include <chrono>

#include "common/errors.h"
#include "common/log.h"
#include "server/browser_command.h"
#include "server/cgi_responser.h"
#include "server/child_process.h"
#include "server/deny_external_responser.h"
#include "server/directory_responser.h"
#include "server/final_responser.h"
#include "server/local_file_responser.h"
#include "server/local_host.h"
#include "server/normal_responser.h"
#include "server/rc_filter.h"
#include "server/rc_responser.h"
#include "server/stale_saves.h"
#include "server/yaml/yaml_parser.h"
#include "server/yaml_filter.h"
#include "server/yaml_responser.h"

namespace {

const char* const configFile = "webnook.yml";
// Set at the start of the constructor and cleared by the destructor. instance() dereferences it
// unchecked, so it may be called only in between.
WebNook* theInstance = nullptr;

std::int64_t wallClockMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

// The configuration has no defaults: a missing key ends the start-up.
const YamlHolder& required(const YamlHolder& mapping, const std::string& key) {
    const YamlHolder* node = mapping.get(key);
    if (!node) {
        throw Error(std::string(configFile) + ": " + key + " not found");
    }
    return *node;
}

// Any number but 0 switches the feature on. The key must be there even for a feature that is not
// wanted.
bool flag(const YamlHolder& config, const std::string& key) {
    return required(config, key).asInt() != 0;
}

}  // namespace

// The network gets the loop's own number of slots, so that its backlog fits: 16 slots make a
// backlog of 18. The handler looks at the chain when a request comes, so the loop can be made
// while the chain is still empty.
WebNook::WebNook(const TimeLimits& limits)
    : limits(limits),
      network(static_cast<int>(ServingLoop::maxConnections)),
      loop(
          network, wallClockMs, [this](HttpRequest& request) { return chain.answer(request); },
          limits) {
    theInstance = this;
    loadConfig();
    logInfo("config file loaded");
    buildChain();
    // Needs the extensions buildChain() has collected. It must also run before this server saves
    // anything: a temporary file bearing its own process id is taken for an older process's and
    // removed.
    removeStaleSaves(".", pageExtensions);
}

WebNook::~WebNook() {
    theInstance = nullptr;
    logInfo("webnook end");
}

WebNook& WebNook::instance() {
    return *theInstance;
}

void WebNook::loadConfig() {
    configuration = loadYaml(configFile);
    if (!configuration) {
        throw Error(std::string(configFile) + ": no configuration in it");
    }
    // Kept as an int, so that run() can still see a port out of range.
    listenPort = required(*configuration, "Port").asInt();
    uptime = static_cast<std::uint32_t>(required(*configuration, "Uptime").asInt());
}

void WebNook::buildChain() {
    const YamlHolder& config = *configuration;
    // Kept in a member because run() also chooses the listening address by it.
    denyExternal = flag(config, "DenyExternal");
    if (denyExternal) {
        chain.addResponser(std::make_unique<DenyExternalResponser>(listenPort));
    }
    chain.addResponser(
        std::make_unique<LocalFileResponser>(required(config, "DirectoryIndex").asStringArray()));
    const std::map<std::string, std::string> contentTypes =
        required(config, "ContentType").asStringAssoc();
    // The pages are served as any file of their templates' kind would be.
    const std::string htmlType = NormalResponser::mediaTypeOf(contentTypes, "html");
    if (flag(config, "EnableYamlResponser")) {
        chain.addResponser(std::make_unique<YamlResponser>(htmlType, listenPort));
        chain.addFilter(std::make_unique<YamlFilter>());
        // Only the kinds switched on are collected, so that removeStaleSaves() leaves the
        // temporary files of the others alone.
        pageExtensions.insert(pageExtensions.end(), YamlResponser::extensions.begin(),
                              YamlResponser::extensions.end());
    }
    if (flag(config, "EnableRcResponser")) {
        // Read inside the branch: the separator, like the CGI suffixes below, may be missing while
        // its feature is off.
        const std::string separator = required(config, "RcSeparator").asString();
        chain.addResponser(std::make_unique<RcResponser>(separator, htmlType, listenPort));
        chain.addFilter(std::make_unique<RcFilter>());
        pageExtensions.insert(pageExtensions.end(), RcResponser::extensions.begin(),
                              RcResponser::extensions.end());
    }
    if (flag(config, "EnableCgiResponser")) {
        chain.addResponser(std::make_unique<CgiResponser>(
            required(config, "CgiSuffix").asStringArray(), limits.script));
    }
    chain.addResponser(std::make_unique<NormalResponser>(contentTypes, listenPort));
    chain.addResponser(std::make_unique<DirectoryResponser>());
    chain.addResponser(std::make_unique<FinalResponser>());
}

int WebNook::run() {
    // Checked before the cast to 16 bits, which would quietly turn 70000 into 4464.
    if (listenPort < 0 || listenPort > 65535) {
        throw Error("cannot create server socket: port " + std::to_string(listenPort) +
                    " out of range");
    }
    // A server that answers this machine alone is not reachable from any other.
    network.listen(static_cast<std::uint16_t>(listenPort),
                   denyExternal ? ListenOn::Loopback : ListenOn::EveryAddress);
    prepareChildSignals();
    logInfo("wait a socket using port " + std::to_string(listenPort));
    loop.start(uptime);
    // The port is already open, so a browser that connects before serve() accepts waits in the
    // backlog instead of being refused.
    startBrowser();
    loop.serve();
    return 0;
}

// The whole body stands in the try block, the reading of the configuration included: here a
// missing key does not end the start-up, and the server goes on without a browser.
void WebNook::startBrowser() {
    try {
        const YamlHolder& browserChain = required(*configuration, "WindowsBrowserChain");
        // When this is off, the browser and the file to open are not read and may be missing.
        if (!flag(browserChain, "Enable")) {
            return;
        }
        const std::string browser = required(browserChain, "Browser").asString();
        const std::string address =
            local_host::localAddress(listenPort, required(browserChain, "File").asString());
        logInfo("execute " + browser + " " + address);
        ChildLaunch launch;
        launch.argv = browserCommand(browser, address);
        launch.searchPath = true;
        launch.detach = true;
        startChild(launch);
    } catch (const std::exception& error) {
        logWarn(error.what());
    }
}
