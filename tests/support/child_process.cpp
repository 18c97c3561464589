/*
 * Forks and execs a program with redirected standard streams, then follows it by process id until
 * it is reaped. The state is shared: running() polls without blocking and sets `reaped` once the
 * child is collected, and killAndReap does the same after a blocking wait. From then on rawStatus
 * holds the final wait status and signal() does nothing, since the system may give the id to
 * another process.
 */
#include "tests/support/child_process.h"

#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>
#include <thread>

#include "tests/support/temp_dir.h"

namespace {

const int outputFlags = O_WRONLY | O_CREAT | O_TRUNC;

}  // namespace

ChildProcess::ChildProcess(const std::vector<std::string>& arguments, const std::string& directory,
                           const std::map<std::string, std::string>& environment,
                           const std::string& outputFile, const std::string& errorFile,
                           int keepFd) {
    // The array is complete before the fork, so the child need not build it. Its pointers borrow
    // from `arguments`; execv wants non-const pointers but does not change the strings.
    std::vector<char*> argv;
    argv.reserve(arguments.size() + 1);
    for (const std::string& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    processId = ::fork();
    if (processId < 0) {
        throw std::runtime_error("fork failed");
    }
    if (processId == 0) {
        // Only async-signal-safe work between fork and exec, then _exit on any failure.
        const int in = ::open("/dev/null", O_RDONLY);
        // Opened before the chdir below, so a relative file name counts from the test's working
        // directory, not from `directory`.
        const int out = outputFile.empty() ? 1 : ::open(outputFile.c_str(), outputFlags, 0644);
        const int err = errorFile.empty() ? 2 : ::open(errorFile.c_str(), outputFlags, 0644);
        if (in < 0 || out < 0 || err < 0 || ::chdir(directory.c_str()) != 0) {
            ::_exit(127);
        }
        ::dup2(in, 0);
        ::dup2(out, 1);
        ::dup2(err, 2);
        // Drops what the child inherited from the test, and the originals that dup2 has just
        // copied to 0, 1 and 2.
        for (int fd = 3; fd < 1024; ++fd) {
            if (fd != keepFd) {
                ::close(fd);
            }
        }
        for (const auto& [name, value] : environment) {
            ::setenv(name.c_str(), value.c_str(), 1);
        }
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
}

ChildProcess::~ChildProcess() {
    if (running()) {
        killAndReap();
    }
}

void ChildProcess::killAndReap() {
    ::kill(processId, SIGKILL);
    ::waitpid(processId, &rawStatus, 0);
    reaped = true;
}

bool ChildProcess::running() {
    if (reaped) {
        return false;
    }
    // With WNOHANG the result is 0 while the child runs; only its own id means it was collected
    // and rawStatus filled.
    if (::waitpid(processId, &rawStatus, WNOHANG) == processId) {
        reaped = true;
    }
    return !reaped;
}

void ChildProcess::signal(int number) const {
    if (!reaped) {
        ::kill(processId, number);
    }
}

bool ChildProcess::waitExit(double seconds, int& status) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    // The poll comes before the clock, so `seconds` of 0 still notices a child that has already
    // ended.
    while (running() && std::chrono::steady_clock::now() < end) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (!reaped || !WIFEXITED(rawStatus)) {
        return false;
    }
    status = WEXITSTATUS(rawStatus);
    return true;
}

void ChildProcess::stop(double seconds) {
    signal(SIGTERM);
    int status = 0;
    waitExit(seconds, status);
    if (running()) {
        killAndReap();
    }
}

bool ChildProcess::runTool(const std::vector<std::string>& arguments, const std::string& directory,
                           const std::map<std::string, std::string>& environment,
                           std::string* output) {
    const std::string outputFile = directory + "/tool_output.txt";
    int status = -1;
    {
        ChildProcess tool(arguments, directory, environment, output ? outputFile : "/dev/null",
                          "/dev/null");
        // Returning here destroys `tool`, which kills a program that outlasted the 30 s.
        if (!tool.waitExit(30, status) || status != 0) {
            return false;
        }
    }
    if (output) {
        *output = TempDir::read(outputFile);
    }
    return true;
}
