#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>

// Every temporary folder of the tests is made here, so each is fresh, private to its test and
// gone again at the end however the test ends.

// A fresh, empty folder under the system's temporary folder, removed with everything in it on
// destruction.
class TempFolder {
  public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    // The absolute path of the folder.
    const std::string& path() const { return folderPath; }

  private:
    std::string folderPath;
};

// Makes a folder the working directory while it lives; the previous one comes back on
// destruction.
class WorkingDirectory {
  public:
    explicit WorkingDirectory(const std::string& path);
    ~WorkingDirectory();
    WorkingDirectory(const WorkingDirectory&) = delete;
    WorkingDirectory& operator=(const WorkingDirectory&) = delete;

  private:
    std::filesystem::path previous;
};

// A fresh folder that the test works in: the working directory while it lives, so the
// file helpers take names relative to it.
//
//   TempDir dir;
//   TempDir::write("webnook.yml", "Port: 8080\n");
class TempDir {
  public:
    const std::string& path() const { return folder.path(); }

    // Writes the file afresh; an existing file keeps its permissions unless `mode` is given.
    static void write(const std::string& name, const std::string& content);
    static void write(const std::string& name, const std::string& content, mode_t mode);
    // A file's content, or "" when it cannot be read.
    static std::string read(const std::string& name);
    static void makeDir(const std::string& name);

  private:
    TempFolder folder;
    WorkingDirectory working{folder.path()};
};
