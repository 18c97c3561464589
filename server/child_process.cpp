/*
 * Starts programs by fork and exec and tells the caller whether the exec worked. startChild builds
 * the argument arrays before the fork, because allocating memory in the child would not be
 * async-signal-safe, and then blocks on a status pipe until the child has either executed the
 * program or written its errno.
 */
#include "server/child_process.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>

#include "common/errors.h"

namespace {

// The result points into the strings of `words`, which must outlive it unchanged. The final null
// ends the array as exec requires.
std::vector<char*> pointers(const std::vector<std::string>& words) {
    std::vector<char*> out;
    out.reserve(words.size() + 1);
    for (const std::string& word : words) {
        out.push_back(const_cast<char*>(word.c_str()));
    }
    out.push_back(nullptr);
    return out;
}

// Between fork and exec only async-signal-safe calls are made.
[[noreturn]] void execChild(const ChildLaunch& launch, char** argv, char** envp, int statusFd) {
    ::signal(SIGPIPE, SIG_DFL);
    ::signal(SIGCHLD, SIG_DFL);
    // setsid already makes the child the leader of a new process group, so ownProcessGroup adds
    // nothing to detach.
    if (launch.detach) {
        ::setsid();
    } else if (launch.ownProcessGroup) {
        ::setpgid(0, 0);
    }
    // The copy made by dup2 does not inherit close-on-exec, so it stays open in the new program.
    if (launch.stdinFd >= 0 && launch.stdinFd != 0) {
        ::dup2(launch.stdinFd, 0);
    }
    if (launch.stdoutFd >= 0 && launch.stdoutFd != 1) {
        ::dup2(launch.stdoutFd, 1);
    }
    // The server's sockets and files must not stay open in the child.
    ::close_range(3, ~0u, CLOSE_RANGE_CLOEXEC);
    if (launch.searchPath) {
        // execvp takes no environment argument, so it is set through environ. After the fork this
        // changes only the child's copy.
        environ = envp;
        ::execvp(argv[0], argv);
    } else {
        ::execve(argv[0], argv, envp);
    }
    // Saved at once, since write may change errno. The status descriptor is still open because
    // close_range only marked it for closing at exec.
    const int error = errno;
    (void)!::write(statusFd, &error, sizeof error);
    ::_exit(127);
}

}  // namespace

pid_t startChild(const ChildLaunch& launch) {
    const std::string failure =
        (launch.argv.empty() ? std::string() : launch.argv[0]) + ": cannot exec";
    if (launch.argv.empty()) {
        throw Error(failure);
    }
    std::vector<char*> argv = pointers(launch.argv);
    std::vector<char*> envp = pointers(launch.environment);
    char** childEnv = launch.replaceEnvironment ? envp.data() : environ;

    // The child reports a failed exec through this pipe; a successful exec closes it empty.
    int status[2];
    if (::pipe2(status, O_CLOEXEC) != 0) {
        throw Error(failure);
    }
    const pid_t pid = ::fork();
    if (pid == 0) {
        execChild(launch, argv.data(), childEnv, status[1]);
    }
    ::close(status[1]);
    // The parent's write end had to be closed first: otherwise read would never see the end of the
    // pipe after a successful exec.
    int error = 0;
    ssize_t got;
    do {
        got = ::read(status[0], &error, sizeof error);
    } while (got < 0 && errno == EINTR);
    ::close(status[0]);
    // After a failed fork no writer is left and read returns 0, so only the test of pid catches
    // that case.
    if (pid < 0 || got > 0) {
        throw Error(failure);
    }
    return pid;
}

void prepareChildSignals() {
    ::signal(SIGPIPE, SIG_IGN);
    ::signal(SIGCHLD, SIG_IGN);
}
