/*
 * Checks the way from a script process to an HTTP response. responseFromCgiOutput turns raw script
 * output into a response, Pipe starts a child and trades input for output under a deadline and a
 * size limit, and CgiResponser joins the two for a request or declines it with an empty optional.
 * The tests start real programs and write their scripts into a temporary directory, where they are
 * run by relative path. They therefore need a Unix system with /proc and the usual shell tools.
 */
#include <arpa/inet.h>
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "server/cgi_output.h"
#include "server/cgi_responser.h"
#include "server/dutil.h"
#include "server/pipe.h"
#include "server/time_limits.h"
#include "server/typical_responses.h"
#include "tests/support/temp_dir.h"

using namespace std::string_literals;

namespace {

ChildLaunch command(std::vector<std::string> argv) {
    ChildLaunch launch;
    launch.argv = std::move(argv);
    return launch;
}

// An exchange without a limit that matters.
std::string exchangeAll(Pipe& pipe, const std::string& input) {
    // std::size_t(-1) is the largest size there is. The five minutes only keep a stuck child from
    // hanging the run for good.
    return pipe.exchange(input, std::chrono::steady_clock::now() + std::chrono::minutes(5),
                         std::size_t(-1));
}

// The text of the StreamPipeError that starting the pipe raises.
std::string startError(ChildLaunch launch, int mode) {
    // The child is started by the constructor, so a failed exec has to come back from the child
    // process as an exception here. A pipe that does start is destroyed at once, and "started"
    // matches none of the expected messages.
    try {
        const Pipe pipe(std::move(launch), mode);
    } catch (const StreamPipeError& error) {
        return error.what();
    }
    return "started";
}

// Whether the process is gone, or only a zombie nobody has reaped yet.
bool ended(const std::string& pid) {
    // The line reads "pid (name) state ...", so the state letter follows the closing parenthesis.
    // A killed process whose parent is gone can stay a zombie for as long as nothing reaps it, and
    // that counts as ended.
    std::ifstream stat("/proc/" + pid + "/stat");
    std::string line;
    if (!std::getline(stat, line)) {
        return true;
    }
    return line.find(") Z ") != std::string::npos;
}

TEST(CgiOutput, HeaderForms) {
    const HttpResponse lf = responseFromCgiOutput("Content-Type: text/plain\n\nhi", "x.cgi");
    EXPECT_EQ(lf.toString(),
              "HTTP/1.0 200 OK\r\nConnection: close\r\nContent-Length: 2\r\n"
              "Content-Type: text/plain\r\n\r\nhi");
    const HttpResponse crlf = responseFromCgiOutput("X: 1\r\n\r\n", "x.cgi");
    EXPECT_EQ(crlf.toString(), "HTTP/1.0 200 OK\r\nConnection: close\r\nX: 1\r\n\r\n");
    // The script's own status, length and connection headers change nothing but themselves.
    const HttpResponse own = responseFromCgiOutput(
        "Status: 404 Not Found\r\nContent-Length: 99\r\nConnection:   keep-alive\r\nA:1\r\nA: 2"
        "\r\n\r\nbody\n\nmore",
        "x.cgi");
    EXPECT_EQ(own.status, "HTTP/1.0 200 OK");
    EXPECT_EQ(own.headers.at("Status"), "404 Not Found");
    EXPECT_EQ(own.headers.at("Content-Length"), "10");
    EXPECT_EQ(own.headers.at("Connection"), "close");
    EXPECT_EQ(own.headers.at("A"), "2");
    EXPECT_EQ(own.body(), "body\n\nmore");
}

TEST(CgiOutput, BrokenOutputGivesTheInternalErrorPage) {
    // Without a blank line the headers never end, which is the premature case. In the last case
    // the blank line comes at once, so the header block is one empty line, reported as a bad
    // header with nothing after the equals sign.
    const std::pair<std::string, std::string> cases[] = {
        {"Content-Type: text/plain\nhi", "[WARN] premature end of script headers: s.cgi\r\n"},
        {"", "[WARN] premature end of script headers: s.cgi\r\n"},
        {"A: 1\nno colon\n\nbody",
         "[WARN] malformed header from script. Bad header=no colon: s.cgi\r\n"},
        {"\n\nbody", "[WARN] malformed header from script. Bad header=: s.cgi\r\n"},
    };
    for (const auto& c : cases) {
        testing::internal::CaptureStdout();
        const HttpResponse response = responseFromCgiOutput(c.first, "s.cgi");
        EXPECT_EQ(testing::internal::GetCapturedStdout(), c.second);
        // The client gets the same stock page whatever went wrong; the reason goes to the log
        // alone.
        EXPECT_EQ(response.toString(), TypicalResponses::instance().internalServerError.toString());
    }
}

TEST(Pipe, ModesAndMisuse) {
    // 0 asks for neither direction and 4 is no mode either. Mode 1 is accepted, so the third error
    // comes from exec.
    EXPECT_EQ(startError(command({"/bin/true"}), 0), "invalid mode");
    EXPECT_EQ(startError(command({"/bin/true"}), 4), "invalid mode");
    EXPECT_EQ(startError(command({"./no-such-script"}), 1), "./no-such-script: cannot exec");
    char byte;
    Pipe readOnly(command({"/bin/echo", "hi"}), Pipe::readableMode);
    EXPECT_THROW(readOnly.writeBlock("x", 1), StreamPipeError);
    EXPECT_EQ(exchangeAll(readOnly, ""), "hi\n");
    EXPECT_FALSE(readOnly.readable());
    Pipe writeOnly(command({"/bin/true"}), Pipe::writableMode);
    EXPECT_THROW(writeOnly.readBlock(&byte, 1), StreamPipeError);
}

TEST(Pipe, LargeInputAndOutputDoNotBlockEachOther) {
    // cat echoes as it reads: with the body written before any reading, both pipes fill.
    const std::string input(std::size_t{3} * 1024 * 1024, 'x');
    Pipe pipe(command({"/bin/cat"}), Pipe::readableMode | Pipe::writableMode);
    EXPECT_EQ(exchangeAll(pipe, input), input);
}

// The child takes three bytes and ends, so the rest of the megabyte can't be delivered. exchange
// has to treat that as the end of the input and still return what the child printed.
TEST(Pipe, ChildThatStopsReadingEarly) {
    Pipe pipe(command({"/bin/sh", "-c", "head -c 3; echo done"}),
              Pipe::readableMode | Pipe::writableMode);
    EXPECT_EQ(exchangeAll(pipe, std::string(std::size_t{1024} * 1024, 'y')), "yyydone\n");
}

TEST(Pipe, ChildPastItsLimitsIsKilledWithEverythingItStarted) {
    TempDir dir;
    // The background sleep inherits the output pipe and would hold it open for 30 seconds even
    // with the shell dead. With a process group of its own, the shell can be killed together with
    // the sleep. `$!` is the sleep's process id, written to a file for the check below.
    ChildLaunch endless = command({"/bin/sh", "-c", "sleep 30 & echo $! > grandchild; wait"});
    endless.ownProcessGroup = true;
    Pipe slow(endless, Pipe::readableMode);
    const auto start = std::chrono::steady_clock::now();
    try {
        slow.exchange("", start + std::chrono::milliseconds(300), 1000);
        ADD_FAILURE() << "no limit";
    } catch (const ChildLimitError& error) {
        EXPECT_STREQ(error.what(), "no end of its output in time");
    }
    // Far less than the 30 seconds of the sleep, so the exchange was cut short and did not just
    // run out.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    const std::string grandchild = TempDir::read("grandchild").substr(0, 10);
    bool gone = false;
    // A killed process does not vanish at once, so this looks up to 40 times, 50 ms apart, for two
    // seconds in all. The file holds the id and a newline, which is cut off.
    for (int i = 0; i < 40 && !(gone = ended(grandchild.substr(0, grandchild.find('\n')))); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    EXPECT_TRUE(gone) << "the script's own child was left running";

    ChildLaunch talkative = command({"/usr/bin/yes"});
    talkative.ownProcessGroup = true;
    Pipe loud(talkative, Pipe::readableMode);
    try {
        // 1 << 20 is the 1048576 of the message. `yes` never stops printing, so the size limit is
        // reached long before the minute is over.
        loud.exchange("", std::chrono::steady_clock::now() + std::chrono::minutes(1), 1 << 20);
        ADD_FAILURE() << "no limit";
    } catch (const ChildLimitError& error) {
        EXPECT_STREQ(error.what(), "output longer than 1048576 bytes");
    }
}

class CgiResponserTest : public testing::Test {
  protected:
    std::optional<HttpResponse> run(const std::string& requestText) {
        return run(responser, requestText);
    }
    // Fills in by hand the request fields that respond() works from. For "/x.cgi?a=1" the question
    // mark is at 6, so the path is the 5 characters "x.cgi" and the query "a=1". Nothing is
    // percent-decoded. Without a dot, rfind gives npos, npos + 1 wraps to 0 and the whole path
    // becomes the extension.
    static std::optional<HttpResponse> run(CgiResponser& cgi, const std::string& requestText) {
        HttpRequest request(requestText);
        request.peerHost = htonl(0x7f000001);
        const std::size_t q = request.uri.find('?');
        request.localPath = request.uri.substr(1, q == std::string::npos ? q : q - 1);
        if (q != std::string::npos) {
            request.query = request.uri.substr(q + 1);
        }
        request.extension = request.localPath.substr(request.localPath.rfind('.') + 1);
        request.baseName = request.localPath;
        return cgi.respond(request);
    }
    TempDir dir;
    CgiResponser responser{{"cgi", "sh"}, TimeLimits().script};
};

// `${CONTENT_LENGTH-unset}` prints "unset" just when the variable does not exist, so an empty one
// would show as a difference. cat returns the request body and ends when its input does, so a GET
// must give it an input that ends.
const char* const envScript =
    "#!/bin/sh\n"
    "printf 'Content-Type: text/plain\\n\\n'\n"
    "echo \"method=$REQUEST_METHOD query=$QUERY_STRING length=${CONTENT_LENGTH-unset}\"\n"
    "cat\n";

TEST_F(CgiResponserTest, GetAndPost) {
    TempDir::write("x.cgi", envScript, 0755);
    const std::optional<HttpResponse> get = run("GET /x.cgi?a=1 HTTP/1.0\r\n\r\n");
    ASSERT_TRUE(get);
    EXPECT_EQ(get->body(), "method=GET query=a=1 length=unset\n");
    EXPECT_EQ(get->headers.at("Content-Type"), "text/plain");

    const std::optional<HttpResponse> post = run("POST /x.cgi HTTP/1.0\r\n\r\na=1");
    ASSERT_TRUE(post);
    EXPECT_EQ(post->body(), "method=POST query= length=3\na=1");
    // Nothing of one request is left for the next.
    EXPECT_EQ(run("GET /x.cgi HTTP/1.0\r\n\r\n")->body(), "method=GET query= length=unset\n");
}

// Stale values are tried twice: in a list handed to childEnvironment and in the environment of
// this process, which a real script could inherit. A GET loses CONTENT_LENGTH altogether, while
// QUERY_STRING is set anew, to empty. PATH stays.
TEST_F(CgiResponserTest, ServerVariablesDoNotLeak) {
    setenv("CONTENT_LENGTH", "77", 1);
    setenv("QUERY_STRING", "stale", 1);
    HttpRequest request("GET /x.cgi HTTP/1.0\r\n\r\n");
    const std::vector<std::string> env = CgiResponser::childEnvironment(
        {"PATH=/bin", "CONTENT_LENGTH=77", "QUERY_STRING=s"}, request);
    EXPECT_EQ(env, (std::vector<std::string>{"PATH=/bin", "REQUEST_METHOD=GET", "QUERY_STRING="}));
    TempDir::write("x.cgi", envScript, 0755);
    EXPECT_EQ(run("GET /x.cgi HTTP/1.0\r\n\r\n")->body(), "method=GET query= length=unset\n");
    // The environment belongs to the whole test program, so later tests would see these values.
    unsetenv("CONTENT_LENGTH");
    unsetenv("QUERY_STRING");
}

// An empty optional means declined, as for an extension that is not listed; the comparison minds
// case, so CGI is not cgi. A missing script is not declined but answered with 404.
TEST_F(CgiResponserTest, DeclinesMissesAndFailures) {
    EXPECT_FALSE(run("GET /x.txt HTTP/1.0\r\n\r\n"));
    EXPECT_FALSE(run("GET /x.CGI HTTP/1.0\r\n\r\n"));
    EXPECT_EQ(run("GET /missing.cgi HTTP/1.0\r\n\r\n")->status, "HTTP/1.0 404 Not Found");
    // A script that cannot start is declined, so that it is served as a file.
    TempDir::write("plain.cgi", "not executable", 0644);
    testing::internal::CaptureStdout();
    EXPECT_FALSE(run("GET /plain.cgi HTTP/1.0\r\n\r\n"));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "[WARN] ./plain.cgi: cannot exec\r\n");
}

TEST_F(CgiResponserTest, PathIsNoShellSyntax) {
    TempDir::write("a;touch hacked;.sh", "#!/bin/sh\nprintf 'A: b\\n\\nran'\n", 0755);
    // run() leaves "%20" as it stands, so no file has this name.
    const std::optional<HttpResponse> response = run("GET /a;touch%20hacked;.sh HTTP/1.0\r\n\r\n");
    ASSERT_TRUE(response);
    EXPECT_EQ(response->status, "HTTP/1.0 404 Not Found");
    // The blank ends the address in the request line, which leaves "/a;touch". That has no dot, so
    // its extension is no script's and the request is declined.
    EXPECT_EQ(run("GET /a;touch hacked;.sh HTTP/1.0\r\n\r\n"), std::nullopt);
    HttpRequest request("GET /x HTTP/1.0\r\n\r\n");
    // Neither request can carry the blank to the responder, so the path is set directly. Had a
    // shell read the name, it would have run touch and made the file "hacked".
    request.localPath = request.baseName = "a;touch hacked;.sh";
    request.extension = "sh";
    const std::optional<HttpResponse> ran = responser.respond(request);
    ASSERT_TRUE(ran);
    EXPECT_EQ(ran->body(), "ran");
    EXPECT_FALSE(dutil::isFile("hacked"));
}

TEST_F(CgiResponserTest, OutputInPiecesAndLargeBodies) {
    // The blank line that ends the headers arrives 0.2 s after the first header, and the body
    // comes in two parts, so output has to be gathered up to its end before it is parsed.
    TempDir::write(
        "slow.cgi",
        "#!/bin/sh\nprintf 'A: 1\\n'\nsleep 0.2\nprintf '\\npart1 '\nsleep 0.2\necho part2\n",
        0755);
    EXPECT_EQ(run("GET /slow.cgi HTTP/1.0\r\n\r\n")->body(), "part1 part2\n");
    TempDir::write("echo.cgi", "#!/bin/sh\nprintf 'A: 1\\n\\n'\ncat\n", 0755);
    const std::string body(std::size_t{512} * 1024, 'b');
    EXPECT_EQ(run("POST /echo.cgi HTTP/1.0\r\n\r\n" + body)->body(), body);
}

// The clock of a responder that started its script 9.8 s ago, as far as it can tell.
std::chrono::steady_clock::time_point almostTenSecondsBehind() {
    return std::chrono::steady_clock::now() - std::chrono::milliseconds(9800);
}

// A user's server gives a script ten seconds: on a clock that far behind, a script that never
// ends is killed after a fifth of a second.
TEST_F(CgiResponserTest, AScriptHasTenSeconds) {
    TempDir::write("endless.cgi", "#!/bin/sh\nprintf 'A: 1\\n\\n'\nexec sleep 30\n", 0755);
    // The deadline is reckoned from this clock: 9.8 s ago plus ten seconds leaves about 0.2 s of
    // real time. A limit of nine seconds would already be over and fail the lower bound below,
    // while one of fourteen would overrun the upper bound.
    CgiResponser standard({"cgi"}, TimeLimits().script, almostTenSecondsBehind);
    const auto start = std::chrono::steady_clock::now();
    testing::internal::CaptureStdout();
    const std::optional<HttpResponse> answer = run(standard, "GET /endless.cgi HTTP/1.0\r\n\r\n");
    const std::string log = testing::internal::GetCapturedStdout();
    const auto took = std::chrono::steady_clock::now() - start;
    ASSERT_TRUE(answer);
    // The script had already sent a complete header, but output cut off by the limit is dropped
    // and not served in part.
    EXPECT_EQ(answer->status, "HTTP/1.0 500 Internal Server Error");
    EXPECT_EQ(log, "[WARN] endless.cgi: script killed: no end of its output in time\r\n");
    EXPECT_GT(took, std::chrono::milliseconds(150));
    EXPECT_LT(took, std::chrono::seconds(3));
}

}  // namespace
