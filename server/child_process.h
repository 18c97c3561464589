#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

// Starting other programs without a shell: the program file is executed directly with
// the given words as its arguments, so no character of them acts as shell syntax.
struct ChildLaunch {
    // argv[0] is the program: a path, or a name looked up on PATH when `searchPath` is set.
    std::vector<std::string> argv;
    bool searchPath = false;
    // The child's whole environment; the server's own when not set.
    bool replaceEnvironment = false;
    std::vector<std::string> environment;
    // Descriptors that become the child's standard input and output; -1 keeps the server's.
    int stdinFd = -1;
    int stdoutFd = -1;
    // A session of its own, so that the child outlives the server undisturbed.
    bool detach = false;
    // A process group of its own, led by the child, so that the child and everything it
    // starts can be ended together.
    bool ownProcessGroup = false;
};

// Starts the child and returns its process id; raises Error with argv[0] + ": cannot exec"
// when it cannot be started. Nobody waits for it: the server ignores SIGCHLD, so children
// that end are reaped by the system.
pid_t startChild(const ChildLaunch& launch);

// Makes ended children vanish without being waited for, and keeps a send to a closed peer
// from ending the server. Called once at start-up; children get the default handling back.
void prepareChildSignals();
