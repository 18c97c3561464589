/*
 * Fills a temporary folder with what a game run needs and gives tests access to it. Construction
 * copies the shipped files, adds the background and then appends the sound setting. Later calls
 * join relative names to the folder's path; setSetting goes through read and write, and waitFor
 * through repeated reads, so no content is cached.
 */
#include "tests/support/game_directory.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <thread>

namespace fs = std::filesystem;

namespace {

// The files a game directory starts with, where the game reads them.
const char* const shippedFiles[] = {"data/vantle.rc", "save/vantle.rc", "save/key.conf",
                                    "data/moji.txt"};

}  // namespace

GameDirectory::GameDirectory() {
    for (const char* name : shippedFiles) {
        const std::string content = repositoryFile(name);
        // A missing and an empty repository file look alike here: neither is created.
        if (!content.empty()) {
            write(name, content);
        }
    }
    // The background is rendered by the build into its game folder.
    write("bgl.bmp", TempDir::read(VANTLE_BACKGROUND));
    // Has to follow the copying, because write replaces all of save/vantle.rc and would drop this
    // line.
    setSetting("noSound", "1");
}

std::vector<std::string> GameDirectory::list(const std::string& relative) const {
    std::vector<std::string> names;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(fs::path(path()) / relative, error)) {
        names.push_back(entry.path().filename().string());
    }
    return names;
}

const std::string& GameDirectory::path() const {
    return folder.path();
}

void GameDirectory::write(const std::string& relative, const std::string& content) const {
    const fs::path file = fs::path(path()) / relative;
    fs::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << content;
    // Output is buffered, so a failure may not show before the flush; a file that did not open
    // ends up here too.
    if (!out.flush()) {
        throw std::runtime_error("cannot write " + file.string());
    }
}

std::string GameDirectory::read(const std::string& relative) const {
    return TempDir::read((fs::path(path()) / relative).string());
}

bool GameDirectory::waitFor(const std::string& relative, const std::string& text,
                            double seconds) const {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    // The text is looked for before the clock is checked, so even a wait of 0 seconds reads once.
    while (read(relative).find(text) == std::string::npos) {
        if (std::chrono::steady_clock::now() > end) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

void GameDirectory::setSetting(const std::string& key, const std::string& value) const {
    // The leading newline ends a last line that lacks one: "a 1" with key b and value 2 becomes
    // the lines "a 1" and "b 2".
    write("save/vantle.rc", read("save/vantle.rc") + "\n" + key + " " + value + "\n");
}

std::string GameDirectory::repositoryFile(const std::string& relative) {
    return TempDir::read((fs::path(VANTLE_SOURCE_DIR) / relative).string());
}
