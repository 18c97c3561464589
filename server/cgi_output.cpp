#include "server/cgi_output.h"

#include "common/log.h"
#include "server/typical_responses.h"

HttpResponse responseFromCgiOutput(const std::string& output, const std::string& scriptPath) {
    std::string separator = "\r\n";
    std::size_t end = output.find("\r\n\r\n");
    if (end == std::string::npos) {
        separator = "\n";
        end = output.find("\n\n");
    }
    if (end == std::string::npos) {
        logWarn("premature end of script headers: " + scriptPath);
        return TypicalResponses::instance().internalServerError;
    }
    HttpResponse response("HTTP/1.0 200 OK");
    response.setBody(output.substr(end + 2 * separator.size()));

    const std::string block = output.substr(0, end);
    std::size_t start = 0;
    for (;;) {
        const std::size_t stop = block.find(separator, start);
        const std::string line =
            block.substr(start, stop == std::string::npos ? stop : stop - start);
        const std::size_t colon = line.find(':');
        if (colon == std::string::npos) {
            logWarn("malformed header from script. Bad header=" + line + ": " + scriptPath);
            return TypicalResponses::instance().internalServerError;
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
