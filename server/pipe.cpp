/*
 * Runs a child process over one or two pipes and trades its input for its output under a time and
 * a size limit. The constructor makes the pipes and starts the child; exchange then polls the open
 * ends until both are closed, and killChild ends a child that overruns a limit. A handle of -1
 * means that end is closed or was never opened, and the poll loop stops when both are.
 */
#include "server/pipe.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <utility>

namespace {

void closeBoth(int ends[2]) {
    for (int i = 0; i < 2; ++i) {
        if (ends[i] >= 0) {
            ::close(ends[i]);
        }
    }
}

// One read or write on a pipe end, done again when a signal cuts it short: the bytes moved,
// 0 when a non-blocking end is not ready.
template <typename Transfer>
std::size_t retried(Transfer transfer) {
    for (;;) {
        const ssize_t moved = transfer();
        if (moved >= 0) {
            return static_cast<std::size_t>(moved);
        }
        if (errno == EINTR) {
            continue;
        }
        if (errno == EAGAIN) {
            return 0;
        }
        throw StreamPipeError("pipe errored");
    }
}

}  // namespace

Pipe::Pipe(ChildLaunch launch, int mode) : openStreams(mode) {
    if (mode < 1 || mode > 3) {
        throw StreamPipeError("invalid mode");
    }
    // Ends that are never opened keep -1, so closeBoth can clean up after either pipe2 call fails.
    int output[2] = {-1, -1};
    int input[2] = {-1, -1};
    const std::string failure =
        (launch.argv.empty() ? std::string() : launch.argv[0]) + ": cannot exec";
    // Close-on-exec keeps these ends out of other programs the server starts: a stray copy of a
    // write end would hold back the end of file its reader waits for.
    if ((readable() && ::pipe2(output, O_CLOEXEC) != 0) ||
        (writable() && ::pipe2(input, O_CLOEXEC) != 0)) {
        closeBoth(output);
        closeBoth(input);
        throw StreamPipeError(failure);
    }
    launch.stdoutFd = output[1];
    launch.stdinFd = input[0];
    ownGroup = launch.ownProcessGroup;
    try {
        child = startChild(launch);
    } catch (const Error&) {
        // The destructor does not run for a constructor that throws, so the ends are closed by
        // hand.
        closeBoth(output);
        closeBoth(input);
        throw StreamPipeError(failure);
    }
    readHandle = output[0];
    writeHandle = input[1];
    // The child's ends must not stay open here: with a write end left in this process, reading
    // would never reach the end of the output.
    if (output[1] >= 0) {
        ::close(output[1]);
    }
    if (input[0] >= 0) {
        ::close(input[0]);
    }
}

Pipe::~Pipe() {
    close();
}

std::size_t Pipe::readBlock(char* buffer, std::size_t n) const {
    if (!readable()) {
        throw StreamPipeError("pipe is not readable");
    }
    return retried([&] { return ::read(readHandle, buffer, n); });
}

std::size_t Pipe::writeBlock(const char* buffer, std::size_t n) const {
    if (!writable()) {
        throw StreamPipeError("pipe is not writable");
    }
    return retried([&] { return ::write(writeHandle, buffer, n); });
}

std::string Pipe::exchange(const std::string& input, std::chrono::steady_clock::time_point deadline,
                           std::size_t maxOutput) {
    std::string output;
    std::size_t written = 0;
    // A poll that reports room does not promise room for the whole input. A blocking write could
    // stall here while the child waits for its own output to be read.
    if (writable()) {
        ::fcntl(writeHandle, F_SETFL, ::fcntl(writeHandle, F_GETFL) | O_NONBLOCK);
        if (input.empty()) {
            closeWriteEnd();
        }
    }
    char buffer[4096];
    for (;;) {
        pollfd fds[2];
        nfds_t count = 0;
        if (readHandle >= 0) {
            fds[count++] = {readHandle, POLLIN, 0};
        }
        if (writeHandle >= 0) {
            fds[count++] = {writeHandle, POLLOUT, 0};
        }
        if (count == 0) {
            break;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        // The cast drops fractions, so less than a millisecond left counts as over. This also
        // keeps negative values, which poll takes as no time limit, out of the call.
        if (left.count() <= 0) {
            killChild("no end of its output in time");
        }
        const int ready = ::poll(fds, count, static_cast<int>(left.count()));
        if (ready < 0) {
            if (errno == EINTR) {
                continue;
            }
            throw StreamPipeError("pipe errored");
        }
        for (nfds_t i = 0; i < count; ++i) {
            if (fds[i].revents == 0) {
                continue;
            }
            // A hang-up without POLLIN is read as well: the read returns 0 at the end, and that
            // closes this side.
            if (fds[i].fd == readHandle) {
                const std::size_t got = readBlock(buffer, sizeof buffer);
                if (got == 0) {
                    ::close(readHandle);
                    readHandle = -1;
                }
                output.append(buffer, got);
                // Exactly maxOutput bytes still pass.
                if (output.size() > maxOutput) {
                    killChild("output longer than " + std::to_string(maxOutput) + " bytes");
                }
            } else {
                // A child that has closed its input (POLLERR) reads no more of the body.
                if ((fds[i].revents & (POLLERR | POLLHUP)) != 0) {
                    closeWriteEnd();
                    continue;
                }
                try {
                    // A write may take only a part: if 65536 of 100000 bytes go now, the next
                    // round offers the remaining 34464.
                    written += writeBlock(input.data() + written, input.size() - written);
                } catch (const StreamPipeError&) {
                    closeWriteEnd();
                    continue;
                }
                if (written == input.size()) {
                    closeWriteEnd();
                }
            }
        }
    }
    close();
    return output;
}

// A negative pid signals the whole process group, so processes the child started in it end too.
// Without its own group only the child is signalled.
void Pipe::killChild(const std::string& cause) {
    close();
    ::kill(ownGroup ? -child : child, SIGKILL);
    // Ended children are not kept waiting for the server: this only returns once it is gone.
    while (::waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
    }
    throw ChildLimitError(cause);
}

void Pipe::closeWriteEnd() {
    if (writeHandle >= 0) {
        ::close(writeHandle);
    }
    writeHandle = -1;
    // With the bit cleared, a later writeBlock throws instead of writing to handle -1.
    openStreams &= ~writableMode;
}

// May be called repeatedly, as the destructor does after exchange: closed handles are -1 and are
// skipped.
void Pipe::close() {
    if (readHandle >= 0) {
        ::close(readHandle);
    }
    readHandle = -1;
    closeWriteEnd();
    openStreams = 0;
}
