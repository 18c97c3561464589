/*
 * Answers requests for script files by running the file as a child process and turning its output
 * into a response. respond first settles whether the extension and the file fit, then builds the
 * launch with childEnvironment, exchanges body and output over a Pipe, and hands the output to
 * responseFromCgiOutput. Failures split in two: a pipe error yields no response, an exceeded limit
 * the 500 page.
 */
#include "server/cgi_responser.h"

#include <algorithm>
#include <utility>

#include "common/log.h"
#include "server/cgi_output.h"
#include "server/dutil.h"
#include "server/pipe.h"
#include "server/typical_responses.h"

namespace {

// The "=" makes the prefix test match whole names: "QUERY_STRING=a" is dropped, while
// "QUERY_STRING_X=a" is kept.
const char* const cgiVariables[] = {"REQUEST_METHOD=", "QUERY_STRING=", "CONTENT_LENGTH="};

std::vector<std::string> serverEnvironment() {
    std::vector<std::string> own;
    for (char** entry = environ; *entry; ++entry) {
        own.emplace_back(*entry);
    }
    return own;
}

}  // namespace

CgiResponser::CgiResponser(std::vector<std::string> suffixes, std::chrono::milliseconds timeLimit,
                           Clock clock)
    : suffixes(std::move(suffixes)), timeLimit(timeLimit), clock(clock) {}

std::vector<std::string> CgiResponser::childEnvironment(const std::vector<std::string>& own,
                                                        const HttpRequest& request) {
    std::vector<std::string> env;
    for (const std::string& entry : own) {
        const bool cgi = std::any_of(std::begin(cgiVariables), std::end(cgiVariables),
                                     [&](const char* name) { return entry.rfind(name, 0) == 0; });
        // Dropping matters most for CONTENT_LENGTH: a request without a body adds none, so an
        // inherited one would announce a body that never comes.
        if (!cgi) {
            env.push_back(entry);
        }
    }
    env.push_back("REQUEST_METHOD=" + request.method);
    env.push_back("QUERY_STRING=" + request.query);
    if (!request.body.empty()) {
        env.push_back("CONTENT_LENGTH=" + std::to_string(request.body.size()));
    }
    return env;
}

std::optional<HttpResponse> CgiResponser::respond(HttpRequest& request) {
    if (std::find(suffixes.begin(), suffixes.end(), request.extension) == suffixes.end()) {
        return std::nullopt;
    }
    if (!dutil::isFile(request.localPath)) {
        return TypicalResponses::instance().notFound;
    }

    ChildLaunch launch;
    // The file that was checked is the one run: only on platforms where the backslash
    // separates would its base name differ from the path.
    launch.argv = {"./" + request.localPath};
    launch.replaceEnvironment = true;
    launch.environment = childEnvironment(serverEnvironment(), request);
    launch.ownProcessGroup = true;
    // Taken before the child starts, so starting it counts against the limit too.
    const auto deadline = clock() + timeLimit;
    std::string output;
    try {
        // Without a body the child keeps the server's standard input, as CGI has it.
        const int mode =
            request.body.empty() ? Pipe::readableMode : Pipe::readableMode | Pipe::writableMode;
        Pipe pipe(launch, mode);
        // exchange gets a point in time rather than a duration, so the limit covers the script's
        // whole run and does not start anew with each read or write.
        output = pipe.exchange(request.body, deadline, maxOutputBytes);
    } catch (const StreamPipeError& error) {
        logWarn(error.what());
        return std::nullopt;
    } catch (const ChildLimitError& error) {
        logWarn(request.localPath + ": script killed: " + error.what());
        return TypicalResponses::instance().internalServerError;
    }
    return responseFromCgiOutput(output, request.localPath);
}
