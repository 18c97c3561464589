/*
 * Parses a script's raw output by finding the end of the header block, taking what follows as the
 * body and storing each header line under its name. Both parse failures go through noAnswer, so a
 * response that is already partly filled is dropped in favour of the 500 page.
 */
#include "server/cgi_output.h"

#include "common/log.h"
#include "server/typical_responses.h"

namespace {

// The script's output is no answer: the cause is logged, the client gets the 500 page.
HttpResponse noAnswer(const std::string& cause, const std::string& scriptPath) {
    logWarn(cause + ": " + scriptPath);
    return TypicalResponses::instance().internalServerError;
}

}  // namespace

HttpResponse responseFromCgiOutput(const std::string& output, const std::string& scriptPath) {
    // The CRLF form is searched for in the whole output first, and bare LF counts only when that
    // fails. The choice also decides how the header lines are split.
    std::string separator = "\r\n";
    std::size_t end = output.find("\r\n\r\n");
    if (end == std::string::npos) {
        separator = "\n";
        end = output.find("\n\n");
    }
    if (end == std::string::npos) {
        return noAnswer("premature end of script headers", scriptPath);
    }
    HttpResponse response("HTTP/1.0 200 OK");
    // With LF line ends and end at 20, the body starts at 22.
    response.setBody(output.substr(end + 2 * separator.size()));

    // Output that begins with the empty line leaves an empty block, whose one empty line has no
    // colon and so counts as malformed.
    const std::string block = output.substr(0, end);
    std::size_t start = 0;
    for (;;) {
        const std::size_t stop = block.find(separator, start);
        const std::string line =
            block.substr(start, stop == std::string::npos ? stop : stop - start);
        const std::size_t colon = line.find(':');
        if (colon == std::string::npos) {
            return noAnswer("malformed header from script. Bad header=" + line, scriptPath);
        }
        const std::size_t value = line.find_first_not_of(' ', colon + 1);
        response.headers[line.substr(0, colon)] =
            value == std::string::npos ? std::string() : line.substr(value);
        if (stop == std::string::npos) {
            break;
        }
        start = stop + separator.size();
    }
    response.finish();
    return response;
}
