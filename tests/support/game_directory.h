#pragma once

#include <string>
#include <vector>

#include "tests/support/temp_dir.h"

// A temporary game directory for tests, removed again on destruction. It starts with the
// repository's data/vantle.rc, save/vantle.rc, save/key.conf and data/moji.txt (when the
// repository has them), the bgl.bmp that the build renders, and with sound switched off
// (noSound 1 in save/vantle.rc).
//
//   GameDirectory dir;
//   dir.write("data/stage1/stage.lua", "function top() end");
//   dir.setSetting("playerSpeed", "6");        // wins over data/vantle.rc
//   std::string log = dir.read("out.txt");
class GameDirectory {
  public:
    GameDirectory();

    // The absolute path of the directory.
    const std::string& path() const;
    // Writes a file at a path relative to the directory, making its folders; replaces it.
    void write(const std::string& relative, const std::string& content) const;
    // A file's content, or "" when it cannot be read.
    std::string read(const std::string& relative) const;
    // Waits up to `seconds` until the file holds `text`, for a program that writes it; false
    // when it does not show up in time.
    bool waitFor(const std::string& relative, const std::string& text, double seconds) const;
    // The names of the files in a folder of the directory, in no order; none when it is missing.
    std::vector<std::string> list(const std::string& relative) const;
    // Appends "key value" to save/vantle.rc, which the game reads after data/vantle.rc.
    void setSetting(const std::string& key, const std::string& value) const;

    // A file of the repository, for example "data/vantle.rc"; "" when it has none.
    static std::string repositoryFile(const std::string& relative);

  private:
    TempFolder folder;
};
