#pragma once

#include <chrono>
#include <cstddef>
#include <string>

#include "common/errors.h"
#include "server/child_process.h"

// The error raised by Pipe.
class StreamPipeError : public Error {
  public:
    using Error::Error;
};

// Raised by Pipe::exchange when the child overran a limit; its text is the cause. The
// child's process group has been killed and the child reaped by then.
class ChildLimitError : public Error {
  public:
    using Error::Error;
};

// A child process with pipes to its standard output (mode bit 1: readable) and standard
// input (mode bit 2: writable); the unconnected stream stays the server's own.
class Pipe {
  public:
    static constexpr int readableMode = 1;
    static constexpr int writableMode = 2;

    // Starts the child; raises StreamPipeError "invalid mode" or argv[0] + ": cannot exec".
    Pipe(ChildLaunch launch, int mode);
    ~Pipe();
    Pipe(const Pipe&) = delete;
    Pipe& operator=(const Pipe&) = delete;

    // One read of at most n bytes of the child's output; 0 at its end.
    std::size_t readBlock(char* buffer, std::size_t n) const;
    // One write of up to n bytes to the child's input; the count written.
    std::size_t writeBlock(const char* buffer, std::size_t n) const;
    // Writes `input` to the child while reading its whole output, so that neither side can
    // block the other on a full pipe. A child that stops reading its input early only ends
    // the writing. Closes the pipe. When the output has not ended by `deadline`, or grows
    // past `maxOutput` bytes, the child's process group (the launch's ownProcessGroup) is
    // killed and ChildLimitError raised.
    std::string exchange(const std::string& input, std::chrono::steady_clock::time_point deadline,
                         std::size_t maxOutput);
    void close();
    bool readable() const { return (openStreams & readableMode) != 0; }
    bool writable() const { return (openStreams & writableMode) != 0; }

  private:
    void closeWriteEnd();
    [[noreturn]] void killChild(const std::string& cause);

    int openStreams;
    pid_t child = -1;
    bool ownGroup = false;
    int readHandle = -1;
    int writeHandle = -1;
};
