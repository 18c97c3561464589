/*
 * Builds an argument list by stream extraction, so runs of white space give no empty words and
 * quotes have no special meaning.
 */
#include "server/browser_command.h"

#include <sstream>

std::vector<std::string> browserCommand(const std::string& browser, const std::string& address) {
    std::vector<std::string> words;
    std::istringstream in(browser);
    for (std::string word; in >> word;) {
        words.push_back(word);
    }
    words.push_back(address);
    return words;
}
