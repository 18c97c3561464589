#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "server/responder_chain.h"
#include "server/serving_loop.h"
#include "server/socket_network.h"
#include "server/time_limits.h"
#include "server/yaml/yaml_holder.h"

// The settings server: reads webnook.yml from the working directory, builds the responder
// chain it asks for, and serves until its uptime is over, waiting on no peer or script longer
// than its time limits. Every error of the start-up is raised to the caller; errors of one
// request cost only that request.
class WebNook {
  public:
    explicit WebNook(const TimeLimits& limits);
    virtual ~WebNook();
    WebNook(const WebNook&) = delete;
    WebNook& operator=(const WebNook&) = delete;

    static WebNook& instance();

    // Listens, starts the browser when configured, and serves; 0 once stopped.
    virtual int run();
    virtual bool isRunning() const { return loop.isRunning(); }
    virtual void stop() { loop.stop(); }
    virtual const YamlHolder& config() const { return *configuration; }
    virtual std::int32_t port() const { return listenPort; }

  private:
    void loadConfig();
    void buildChain();
    void startBrowser();

    TimeLimits limits;
    std::unique_ptr<YamlHolder> configuration;
    std::int32_t listenPort = 0;
    std::uint32_t uptime = 0;
    bool denyExternal = false;
    // The extensions of the data files whose pages the server shows and saves.
    std::vector<std::string> pageExtensions;
    SocketNetwork network;
    ResponderChain chain;
    ServingLoop loop;
};
