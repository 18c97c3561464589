#pragma once

#include <sys/types.h>

#include <cstdint>
#include <string>
#include <vector>

// What the SETTINGS entry needs of the system: whether something answers on a loopback port,
// starting programs, and waiting a moment. The rules (SettingsServer) are tested with a fake.
class SettingsPlatform {
  public:
    virtual ~SettingsPlatform() = default;
    // Something accepts a connection on 127.0.0.1 at `port`.
    virtual bool answers(std::int32_t port) = 0;
    // Starts `argv[0]` (a path, or a name looked up on PATH) with these words, in the working
    // directory, detached from the game: a session of its own, its input and output on
    // /dev/null. Answers its process id; raises Error when it cannot be started.
    virtual pid_t start(const std::vector<std::string>& argv) = 0;
    virtual void wait(std::uint32_t milliseconds) = 0;
};

// The real one. Programs it started that have ended are reaped whenever it is used again, so
// they do not stay as zombies while the game runs.
class PosixSettingsPlatform : public SettingsPlatform {
  public:
    bool answers(std::int32_t port) override;
    pid_t start(const std::vector<std::string>& argv) override;
    void wait(std::uint32_t milliseconds) override;

  private:
    void reapEnded();

    std::vector<pid_t> started;
};

// The program `name` in the folder of the running program (where the build and the package
// put webnook beside vantle); just `name`, to look up on PATH, when that folder is not known.
std::string programBesideThisOne(const std::string& name);
