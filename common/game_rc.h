#pragma once

#include <string>
#include <vector>

#include "common/rc_table.h"

// The game's resource reader: a line is cut into words at white space; the key is the first
// word and the value the following words (after an optional "=" word) joined by one space.
class Rc : public RcTable {
  public:
    // Reads data/vantle.rc, then save/vantle.rc, whose values win.
    void loadDefault() override;
    // "-w" sets timerEnable to 0, "-r FILE" sets replayFile to FILE, "-t" sets startAtTitle to
    // 1; "-h" and any other word (also "-r" without a file) print the usage text to standard
    // output and end the program with exit status 1.
    void parseArgs(const std::vector<std::string>& arguments) override;
    // The value; an absent or empty one is warned about and read as "".
    std::string get(const std::string& key) const override;
    bool getBool(const std::string& key) const;

    // The usage text for a program path, with CR LF line ends.
    static std::string usageText(const std::string& program);

  protected:
    void readLine(const std::string& fileName, const std::string& line) override;
    // The first word is the key, the rest (after an optional "=" word) the value; a line of
    // fewer than two words sets nothing.
    bool splitLine(const std::string& line, std::string& key, std::string& value) const override;
    // Key, a space, value: save(name) writes changed and new lines so.
    std::string joinLine(const std::string& key, const std::string& value) const override;
};

// The game's settings: the reader the application registered (Registered<Rc>); raises Error
// before.
Rc& getRc();
