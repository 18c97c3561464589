#pragma once

#include <unistd.h>

#include <cstddef>
#include <string>

// An open file, closed when the last holder lets it go: the file cache keeps it open between
// requests, and a response whose body is the file holds it until it has been sent.
class FileHandle {
  public:
    FileHandle(int fd, std::size_t size) : descriptor(fd), byteCount(size) {}
    ~FileHandle() { ::close(descriptor); }
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;

    int fd() const { return descriptor; }
    // The size the file had when it was looked at.
    std::size_t size() const { return byteCount; }
    // Reads the first size() bytes (fewer when the file has shrunk since); false on a read
    // error.
    bool read(std::string& content) const;

  private:
    int descriptor;
    std::size_t byteCount;
};
