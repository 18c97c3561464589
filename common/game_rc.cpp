/*
 * Reads the game's settings from resource files and command line words into the inherited
 * key/value table. Each line is cut into words by splitLine, and joinLine builds the text for a
 * line that is saved. Values set later replace earlier ones, so the order of loading decides which
 * wins. An unusable command line ends the process from within parseArgs.
 */
#include "common/game_rc.h"

#include <unistd.h>

#include <cstdlib>

#include "common/log.h"
#include "common/log_line.h"
#include "common/registered.h"

namespace {

const char* const whiteSpace = " \t\v\f\r\n";

std::vector<std::string> splitWords(const std::string& line) {
    std::vector<std::string> words;
    std::size_t start = line.find_first_not_of(whiteSpace);
    while (start != std::string::npos) {
        // On the last word stop is npos, and the oversized count makes substr take the rest of the
        // line.
        const std::size_t stop = line.find_first_of(whiteSpace, start);
        words.push_back(line.substr(start, stop - start));
        start = stop == std::string::npos ? stop : line.find_first_not_of(whiteSpace, stop);
    }
    return words;
}

[[noreturn]] void exitWithUsage(const std::string& lead, const std::string& program) {
    writeAll(STDOUT_FILENO, lead + Rc::usageText(program));
    std::exit(1);
}

}  // namespace

void Rc::loadDefault() {
    loadFile("data/vantle.rc");
    loadFile("save/vantle.rc");
}

void Rc::parseArgs(const std::vector<std::string>& arguments) {
    const std::string program = arguments.empty() ? std::string() : arguments[0];
    // The first argument is the program path, used just for the usage text. "-r" as the last word
    // has no file to take, so it falls through to the invalid option branch.
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        if (arguments[i] == "-w") {
            set("timerEnable", "0");
        } else if (arguments[i] == "-t") {
            set("startAtTitle", "1");
        } else if (arguments[i] == "-r" && i + 1 < arguments.size()) {
            set("replayFile", arguments[++i]);
        } else if (arguments[i] == "-h") {
            exitWithUsage("", program);
        } else {
            exitWithUsage(arguments[i] + ": invalid option\r\n", program);
        }
    }
}

std::string Rc::get(const std::string& key) const {
    const std::string* value = find(key);
    // An empty value counts as absent, so a key set to nothing is warned about as well.
    if (value && !value->empty()) {
        return *value;
    }
    logWarn(key + " is not in resource");
    return std::string();
}

bool Rc::getBool(const std::string& key) const {
    // Any nonzero integer is true. An absent key reads as "", which is no integer, so the strict
    // reading raises ConversionError instead of giving false.
    return getInt(key) != 0;
}

std::string Rc::usageText(const std::string& program) {
    return "usage: " + program +
           " [options]\r\n"
           "options:\r\n"
           "  -w    \tnowait\r\n"
           "  -m    \tnosound (yet)\r\n"
           "  -l    \tlow resolution (yet)\r\n"
           "  -b    \tno background (yet)\r\n"
           "  -w    \twindow (yet)\r\n"
           "  -h    \thelp\r\n"
           "  -r FILE\treplay a recorded play\r\n"
           "  -t    \tstart at the title\r\n";
}

void Rc::readLine(const std::string& fileName, const std::string& line) {
    std::string key;
    std::string value;
    if (!splitLine(line, key, value)) {
        warnBroken(fileName, line);
        return;
    }
    set(key, value);
}

bool Rc::splitLine(const std::string& line, std::string& key, std::string& value) const {
    const std::vector<std::string> words = splitWords(line);
    if (words.size() < 2) {
        return false;
    }
    key = words[0];
    // "speed = 10" and "speed 10" both give "speed" and "10". "speed=10" is a single word and
    // counts as broken, while "speed =" sets an empty value.
    const std::size_t first = words[1] == "=" ? 2 : 1;
    value.clear();
    for (std::size_t i = first; i < words.size(); ++i) {
        // Runs of white space inside a value shrink to one space: "name a   b" stores "a b".
        if (i > first) {
            value += ' ';
        }
        value += words[i];
    }
    return true;
}

std::string Rc::joinLine(const std::string& key, const std::string& value) const {
    // No "=" is written, so a changed "speed = 10" is saved as "speed 12"; splitLine reads both
    // forms alike.
    return key + " " + value;
}

Rc& getRc() {
    return Registered<Rc>::get("no application");
}
