/*
 * Starts helper programs detached from the game, tests whether something listens on a local port,
 * and finds programs in the game's own folder. Started process ids are remembered, and both the
 * port test and the next start first collect those that have ended, so that they do not stay
 * behind as zombies. Nothing here waits for a child to finish.
 */
#include "game/app/settings_platform.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

#include "common/errors.h"

bool PosixSettingsPlatform::answers(std::int32_t port) {
    reapEnded();
    // Close-on-exec keeps the socket from being inherited by a program started meanwhile.
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        return false;
    }
    sockaddr_in address{};
    address.sin_family = AF_INET;
    // The port must lie within 0 to 65535: the cast keeps the low 16 bits, so 65616 would become
    // 80.
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const bool connected =
        ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return connected;
}

pid_t PosixSettingsPlatform::start(const std::vector<std::string>& argv) {
    reapEnded();
    if (argv.empty()) {
        throw Error("nothing to start");
    }
    std::vector<char*> words;
    words.reserve(argv.size() + 1);
    for (const std::string& word : argv) {
        // Points into argv's own strings, which must stay unchanged until the spawn below has
        // returned. The cast only meets the signature.
        words.push_back(const_cast<char*>(word.c_str()));
    }
    words.push_back(nullptr);

    posix_spawn_file_actions_t files;
    posix_spawnattr_t attributes;
    posix_spawn_file_actions_init(&files);
    posix_spawnattr_init(&attributes);
    for (const int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
        posix_spawn_file_actions_addopen(&files, fd, "/dev/null",
                                         fd == STDIN_FILENO ? O_RDONLY : O_WRONLY, 0);
    }
    // Its own session: neither the game's end nor a signal to the game's terminal ends it.
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID);
    pid_t pid = -1;
    // The error comes back as the result and not in errno. A name without a slash is searched for
    // in PATH.
    const int failed = ::posix_spawnp(&pid, words[0], &files, &attributes, words.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    posix_spawnattr_destroy(&attributes);
    if (failed != 0) {
        throw Error(argv[0] + ": cannot start: " + std::strerror(failed));
    }
    started.push_back(pid);
    return pid;
}

void PosixSettingsPlatform::wait(std::uint32_t milliseconds) {
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

void PosixSettingsPlatform::reapEnded() {
    // With WNOHANG, waitpid answers 0 for a child still running, which stays listed. An ended
    // child (its id) and a failed call (-1) are both dropped.
    started.erase(std::remove_if(started.begin(), started.end(),
                                 [](pid_t pid) { return ::waitpid(pid, nullptr, WNOHANG) != 0; }),
                  started.end());
}

std::string programBesideThisOne(const std::string& name) {
    char path[4096];
    const ssize_t length = ::readlink("/proc/self/exe", path, sizeof path - 1);
    if (length <= 0) {
        return name;
    }
    // readlink writes no terminating zero, so the length has to be passed on.
    const std::string self(path, static_cast<std::size_t>(length));
    // "/opt/game/vantle" with the name "tool" gives "/opt/game/tool": the last slash is at 9, so
    // 10 characters are kept.
    return self.substr(0, self.rfind('/') + 1) + name;
}
