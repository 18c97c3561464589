/*
 * Checks how a raw request text is split into its parts and how a response is put together as
 * bytes. The request tests construct from text and read the resulting fields. The response tests
 * set headers and a body, usually call finish to add the connection and length headers, and then
 * serialise. The last test covers a body held jointly with others, which is copied only when it is
 * edited.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "server/http_request.h"
#include "server/http_response.h"

using namespace std::string_literals;

namespace {

struct ParseCase {
    const char* text;
    const char* method;
    const char* uri;
    const char* version;
    const char* body;
};

TEST(HttpRequest, SplitsRequestLineAndBody) {
    // Each single space separates, so two spaces give an empty uri and push "/a" into the version,
    // and a fourth word is dropped. In the last case bare line feeds end nothing, so the version
    // runs on to the next space and no body is found.
    const ParseCase cases[] = {
        {"GET /a HTTP/1.0\r\n\r\n", "GET", "/a", "HTTP/1.0", ""},
        {"GET  /a HTTP/1.0\r\n\r\n", "GET", "", "/a", ""},
        {"get /a HTTP/1.0 extra\r\n\r\n", "get", "/a", "HTTP/1.0", ""},
        {"GET /a\r\n\r\n", "GET", "/a", "", ""},
        {"no line end at all", "no", "line", "end", ""},
        {"", "", "", "", ""},
        {"POST /x HTTP/1.0\r\nA: 1\r\n\r\na=1&b=2\r\n", "POST", "/x", "HTTP/1.0", "a=1&b=2"},
        // Only the one final CR LF goes; a lone LF is part of the line.
        {"POST /x HTTP/1.0\r\n\r\nab\r\n\r\n", "POST", "/x", "HTTP/1.0", "ab\r\n"},
        {"POST /x HTTP/1.0\r\n\r\n\r\n", "POST", "/x", "HTTP/1.0", ""},
        {"GET /x HTTP/1.0\nHost: a\n\nbody", "GET", "/x", "HTTP/1.0\nHost:", ""},
    };
    for (const ParseCase& c : cases) {
        const HttpRequest request(c.text);
        SCOPED_TRACE(c.text);
        EXPECT_EQ(request.text, c.text);
        EXPECT_EQ(request.method, c.method);
        EXPECT_EQ(request.uri, c.uri);
        EXPECT_EQ(request.version, c.version);
        EXPECT_EQ(request.body, c.body);
    }
}

TEST(HttpRequest, ReadsHeaders) {
    // Leading spaces of a value go, but a tab or a trailing space stays. The line without a colon
    // is dropped and the second X-Pad replaces the first, which leaves four headers.
    const HttpRequest request(
        "GET / HTTP/1.0\r\nHost:localhost\r\nX-Pad:   v\r\nX: a \r\nno colon\r\n"
        "Tab:\tt\r\nX-Pad: later\r\n\r\nBody: not a header");
    EXPECT_EQ(request.headers.at("Host"), "localhost");
    EXPECT_EQ(request.headers.at("X"), "a ");
    EXPECT_EQ(request.headers.at("Tab"), "\tt");
    EXPECT_EQ(request.headers.at("X-Pad"), "later");
    EXPECT_EQ(request.headers.size(), 4u);
    EXPECT_EQ(request.body, "Body: not a header");
    // The map is keyed by the exact spelling, while header() ignores case.
    ASSERT_NE(request.header("host"), nullptr);
    EXPECT_EQ(*request.header("HOST"), "localhost");
    EXPECT_EQ(request.header("Origin"), nullptr);
}

TEST(HttpResponse, SerialisesStatusHeadersAndBody) {
    HttpResponse response("HTTP/1.0 200 OK");
    response.headers["Content-Type"] = "text/plain";
    // The explicit length keeps the zero byte, which would otherwise end the string after "a".
    response.setBody(std::string("a\0b", 3));
    response.finish();
    EXPECT_EQ(response.toString(),
              "HTTP/1.0 200 OK\r\nConnection: close\r\nContent-Length: 3\r\n"
              "Content-Type: text/plain\r\n\r\na\0b"s);

    HttpResponse empty("HTTP/1.0 200 OK");
    empty.finish();
    EXPECT_EQ(empty.toString(), "HTTP/1.0 200 OK\r\nConnection: close\r\n\r\n");

    // Without a status line the output is the body alone, and headers are left out.
    HttpResponse bare;
    bare.headers["X"] = "ignored";
    bare.setBody("raw");
    EXPECT_EQ(bare.toString(), "raw");
}

TEST(HttpResponse, ASharedBodyIsSentAsItIsAndCopiedWhenEdited) {
    const auto kept = std::make_shared<const std::string>("kept ${x}");
    HttpResponse response("HTTP/1.0 200 OK");
    response.shareBody(kept);
    response.finish();
    EXPECT_EQ(response.toString(),
              "HTTP/1.0 200 OK\r\nConnection: close\r\nContent-Length: 9\r\n\r\nkept ${x}");
    // Equal addresses show that the response refers to the shared string and holds no copy.
    EXPECT_EQ(&response.body(), kept.get());

    // What a filter changes must never reach the content that others hold.
    HttpResponse copy = response;
    // Position 5 with length 4 covers "${x}".
    copy.editBody().replace(5, 4, "value");
    EXPECT_EQ(copy.body(), "kept value");
    EXPECT_EQ(*kept, "kept ${x}");
    response.setBody("own");
    EXPECT_EQ(response.body(), "own");
    EXPECT_EQ(*kept, "kept ${x}");
}

}  // namespace
