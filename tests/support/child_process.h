#pragma once

#include <sys/types.h>

#include <map>
#include <string>
#include <vector>

// A program started by a test, with its standard output and error in files. It is killed and
// reaped on destruction if it still runs, so a failing test leaves no process behind. The
// tests start their programs through this class: one way to start, to wait with a deadline
// and to stop.
class ChildProcess {
  public:
    // Starts `arguments[0]` in `directory` with the extra environment variables; standard
    // input is /dev/null. An empty `outputFile` or `errorFile` keeps the test's own. `keepFd`,
    // when not -1, stays open in the child under its number.
    ChildProcess(const std::vector<std::string>& arguments, const std::string& directory,
                 const std::map<std::string, std::string>& environment,
                 const std::string& outputFile, const std::string& errorFile, int keepFd = -1);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    pid_t pid() const { return processId; }
    bool running();
    void signal(int number) const;
    // Waits up to `seconds` for the exit; true with the exit status when it ended normally,
    // false when it is still running or was ended by a signal.
    bool waitExit(double seconds, int& status);
    // Asks the program to end (SIGTERM) and waits up to `seconds` for that; then kills it.
    // It is reaped afterwards either way.
    void stop(double seconds);

    // Runs a short tool such as xdotool in `directory` to its end (30 s at most); true when it
    // ended with status 0. Its standard output goes to `output` when that is given.
    static bool runTool(const std::vector<std::string>& arguments, const std::string& directory,
                        const std::map<std::string, std::string>& environment,
                        std::string* output = nullptr);

  private:
    void killAndReap();

    pid_t processId = -1;
    bool reaped = false;
    int rawStatus = 0;
};
