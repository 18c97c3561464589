// The program entry: the argument list is the program's own path, then the command-line words.
#include <unistd.h>

#include <exception>
#include <string>
#include <vector>

#include "common/log_line.h"
#include "game/app/main.h"
#include "game/app/scene_game.h"

namespace {

// The running program's file, as the system reports it; argv[0] when it cannot tell.
std::string programPath(const char* fallback) {
    char buffer[4096];
    const ssize_t length = ::readlink("/proc/self/exe", buffer, sizeof buffer);
    if (length <= 0 || static_cast<std::size_t>(length) >= sizeof buffer) {
        return fallback;
    }
    return std::string(buffer, static_cast<std::size_t>(length));
}

// The command line is read as words split at runs of white space, without quoting rules, so
// a quoted "-w -h" is two words and an empty argument none.
void addWords(const std::string& text, std::vector<std::string>& words) {
    const char* const space = " \t\n\v\f\r";
    std::size_t start = text.find_first_not_of(space);
    while (start != std::string::npos) {
        const std::size_t stop = text.find_first_of(space, start);
        words.push_back(text.substr(start, stop - start));
        start = text.find_first_not_of(space, stop);
    }
}

// The platform has no message box for this program: the title and the text go to standard
// error instead.
void showError(const std::string& text) {
    writeAll(STDERR_FILENO, "Error\n" + text + "\n");
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> arguments{programPath(argc > 0 ? argv[0] : "vantle")};
    for (int i = 1; i < argc; ++i) {
        addWords(argv[i], arguments);
    }
    try {
        return game::main(arguments);
    } catch (const GameEnded& end) {
        // Running out of stages is the normal end of a play: shown, but not a failure.
        showError(end.what());
        return 0;
    } catch (const std::exception& error) {
        showError(error.what());
        return 1;
    } catch (...) {
        showError("unknown error");
        return 1;
    }
}
