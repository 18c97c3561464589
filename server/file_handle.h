#pragma once

#include <unistd.h>

#include <cstddef>
#include <string>

// An open file, closed when the last holder lets it go: the file cache keeps it open between
// requests, and a response whose body is the file holds it until it has been sent.
class FileHandle {
  public:
    FileHandle(int fd, std::size_t size) : fd_(fd), size_(size) {}
    ~FileHandle() { ::close(fd_); }
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;

    int fd() const { return fd_; }
    // The size the file had when it was looked at.
    std::size_t size() const { return size_; }
    // Reads the first size() bytes (fewer when the file has shrunk since); false on a read
    // error.
    bool read(std::string& content) const;

  private:
    int fd_;
    std::size_t size_;
};
