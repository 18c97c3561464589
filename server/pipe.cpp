#include "server/pipe.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

namespace {

void closeBoth(int ends[2]) {
    for (int i = 0; i < 2; ++i) {
        if (ends[i] >= 0)
            ::close(ends[i]);
    }
}

}  // namespace

Pipe::Pipe(ChildLaunch launch, int mode) : mode_(mode) {
    if (mode < 1 || mode > 3)
        throw StreamPipeError("invalid mode");
    int output[2] = {-1, -1};
    int input[2] = {-1, -1};
    const std::string failure =
        (launch.argv.empty() ? std::string() : launch.argv[0]) + ": cannot exec";
    if ((readable() && ::pipe2(output, O_CLOEXEC) != 0) ||
        (writable() && ::pipe2(input, O_CLOEXEC) != 0)) {
        closeBoth(output);
        closeBoth(input);
        throw StreamPipeError(failure);
    }
    launch.stdoutFd = output[1];
    launch.stdinFd = input[0];
    try {
        startChild(launch);
    } catch (const Error&) {
        closeBoth(output);
        closeBoth(input);
        throw StreamPipeError(failure);
    }
    readHandle_ = output[0];
    writeHandle_ = input[1];
    if (output[1] >= 0)
        ::close(output[1]);
    if (input[0] >= 0)
        ::close(input[0]);
}

Pipe::~Pipe() {
    close();
}

std::size_t Pipe::readBlock(char* buffer, std::size_t n) {
    if (!readable())
        throw StreamPipeError("pipe is not readable");
    for (;;) {
        const ssize_t got = ::read(readHandle_, buffer, n);
        if (got >= 0)
            return static_cast<std::size_t>(got);
        if (errno == EINTR)
            continue;
        if (errno == EAGAIN)
            return 0;
        throw StreamPipeError("pipe errored");
    }
}

std::size_t Pipe::writeBlock(const char* buffer, std::size_t n) {
    if (!writable())
        throw StreamPipeError("pipe is not writable");
    for (;;) {
        const ssize_t put = ::write(writeHandle_, buffer, n);
        if (put >= 0)
            return static_cast<std::size_t>(put);
        if (errno == EINTR)
            continue;
        if (errno == EAGAIN)
            return 0;
        throw StreamPipeError("pipe errored");
    }
}

std::string Pipe::exchange(const std::string& input) {
    std::string output;
    std::size_t written = 0;
    if (writable()) {
        ::fcntl(writeHandle_, F_SETFL, ::fcntl(writeHandle_, F_GETFL) | O_NONBLOCK);
        if (input.empty())
            closeWriteEnd();
    }
    char buffer[4096];
    for (;;) {
        pollfd fds[2];
        nfds_t count = 0;
        if (readHandle_ >= 0)
            fds[count++] = {readHandle_, POLLIN, 0};
        if (writeHandle_ >= 0)
            fds[count++] = {writeHandle_, POLLOUT, 0};
        if (count == 0)
            break;
        if (::poll(fds, count, -1) < 0) {
            if (errno == EINTR)
                continue;
            throw StreamPipeError("pipe errored");
        }
        for (nfds_t i = 0; i < count; ++i) {
            if (fds[i].revents == 0)
                continue;
            if (fds[i].fd == readHandle_) {
                const std::size_t got = readBlock(buffer, sizeof buffer);
                if (got == 0) {
                    ::close(readHandle_);
                    readHandle_ = -1;
                }
                output.append(buffer, got);
            } else {
                // A child that has closed its input (POLLERR) reads no more of the body.
                if ((fds[i].revents & (POLLERR | POLLHUP)) != 0) {
                    closeWriteEnd();
                    continue;
                }
                try {
                    written += writeBlock(input.data() + written, input.size() - written);
                } catch (const StreamPipeError&) {
                    closeWriteEnd();
                    continue;
                }
                if (written == input.size())
                    closeWriteEnd();
            }
        }
    }
    close();
    return output;
}

void Pipe::closeWriteEnd() {
    if (writeHandle_ >= 0)
        ::close(writeHandle_);
    writeHandle_ = -1;
    mode_ &= ~kWritable;
}

void Pipe::close() {
    if (readHandle_ >= 0)
        ::close(readHandle_);
    readHandle_ = -1;
    closeWriteEnd();
    mode_ = 0;
}
