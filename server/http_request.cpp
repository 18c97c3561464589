#include "server/http_request.h"

#include <strings.h>

#include <utility>
#include <vector>

namespace {

// Takes the text up to the next CR LF (or the rest) and moves the cursor past it.
std::string takeLine(const std::string& text, std::size_t& cursor) {
    const std::size_t end = text.find("\r\n", cursor);
    std::string line;
    if (end == std::string::npos) {
        line = text.substr(cursor);
        cursor = text.size();
    } else {
        line = text.substr(cursor, end - cursor);
        cursor = end + 2;
    }
    return line;
}

// Splits at every single space: two spaces in a row give an empty word.
std::vector<std::string> splitSpaces(const std::string& line) {
    std::vector<std::string> words;
    std::size_t start = 0;
    for (;;) {
        const std::size_t at = line.find(' ', start);
        words.push_back(line.substr(start, at == std::string::npos ? at : at - start));
        if (at == std::string::npos)
            return words;
        start = at + 1;
    }
}

}  // namespace

HttpRequest::HttpRequest(std::string received) : text(std::move(received)) {
    std::size_t cursor = 0;
    requestLine = takeLine(text, cursor);
    const std::vector<std::string> words = splitSpaces(requestLine);
    std::string* fields[] = {&method, &uri, &version};
    for (std::size_t i = 0; i < 3 && i < words.size(); ++i)
        *fields[i] = words[i];

    for (;;) {
        const std::string line = takeLine(text, cursor);
        if (line.empty())
            break;
        const std::size_t colon = line.find(':');
        if (colon == std::string::npos)
            continue;
        const std::size_t valueStart = line.find_first_not_of(' ', colon + 1);
        headers[line.substr(0, colon)] =
            valueStart == std::string::npos ? std::string() : line.substr(valueStart);
    }

    body = text.substr(cursor);
    if (body.size() >= 2 && body.compare(body.size() - 2, 2, "\r\n") == 0) {
        body.erase(body.size() - 2);
    }
}

const std::string* HttpRequest::header(const std::string& name) const {
    for (const auto& entry : headers) {
        if (strcasecmp(entry.first.c_str(), name.c_str()) == 0)
            return &entry.second;
    }
    return nullptr;
}
