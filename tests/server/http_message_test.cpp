/*
 * Checks how the text of an HTTP request becomes the fields of HttpRequest, and how an
 * HttpResponse becomes the text that goes out. The request tests hand one string to the
 * constructor and then only read members, since all parsing is done by then; a form that could be
 * read two ways leaves its reason in malformed. The response tests run the other way: headers and
 * body are filled in, finish is called, and toString is compared byte for byte. The last test
 * follows one body string that several holders share.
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
    // The request line is cut at every single space and the first three pieces are kept. So two
    // spaces after GET leave the uri empty and push "/a" into the version, and a fourth word is
    // dropped. Missing pieces stay empty, and even an empty text yields a request.
    const ParseCase cases[] = {
        {"GET /a HTTP/1.0\r\n\r\n", "GET", "/a", "HTTP/1.0", ""},
        {"GET  /a HTTP/1.0\r\n\r\n", "GET", "", "/a", ""},
        {"get /a HTTP/1.0 extra\r\n\r\n", "get", "/a", "HTTP/1.0", ""},
        {"GET /a\r\n\r\n", "GET", "/a", "", ""},
        {"no line end at all", "no", "line", "end", ""},
        {"", "", "", "", ""},
        {"POST /x HTTP/1.0\r\nA: 1\r\n\r\na=1&b=2\r\n", "POST", "/x", "HTTP/1.0", "a=1&b=2"},
        // Only the one final CR LF goes.
        {"POST /x HTTP/1.0\r\n\r\nab\r\n\r\n", "POST", "/x", "HTTP/1.0", "ab\r\n"},
        {"POST /x HTTP/1.0\r\n\r\n\r\n", "POST", "/x", "HTTP/1.0", ""},
        // A line feed alone ends a line too.
        {"GET /x HTTP/1.0\nHost: a\n\nbody", "GET", "/x", "HTTP/1.0", "body"},
        {"GET /x HTTP/1.0\r\nHost: a\n\r\nbody\n", "GET", "/x", "HTTP/1.0", "body\n"},
    };
    for (const ParseCase& c : cases) {
        const HttpRequest request(c.text);
        SCOPED_TRACE(c.text);
        // The text is kept whole, including the final line end that the body loses.
        EXPECT_EQ(request.text, c.text);
        EXPECT_EQ(request.method, c.method);
        EXPECT_EQ(request.uri, c.uri);
        EXPECT_EQ(request.version, c.version);
        EXPECT_EQ(request.body, c.body);
    }
}

TEST(HttpRequest, ReadsHeaders) {
    // X-Pad comes twice and one line has no colon, so six lines before the blank one leave four
    // headers.
    const HttpRequest request(
        "GET / HTTP/1.0\r\nHost:localhost\r\nX-Pad:   v\r\nX: a \r\nno colon\r\n"
        "Tab:\tt\r\nX-Pad: later\r\n\r\nBody: not a header");
    EXPECT_EQ(request.headers.at("Host"), "localhost");
    // The space after the colon goes, but the one at the end of the value stays; a tab after the
    // colon, as in the next check, belongs to the value.
    EXPECT_EQ(request.headers.at("X"), "a ");
    EXPECT_EQ(request.headers.at("Tab"), "\tt");
    EXPECT_EQ(request.headers.at("X-Pad"), "later");
    EXPECT_EQ(request.headers.size(), 4u);
    EXPECT_EQ(request.body, "Body: not a header");
    // Lookup through header ignores case and gives a null pointer for a name that was not sent.
    // The assertion ends the test here, because the next line dereferences the result.
    ASSERT_NE(request.header("host"), nullptr);
    EXPECT_EQ(*request.header("HOST"), "localhost");
    EXPECT_EQ(request.header("Origin"), nullptr);
}

// One reading for every rule: a name in two spellings is one header, a line ends the same
// way wherever it is read, and the target is split once.
TEST(HttpRequest, OneReadingOfHeadersAndTarget) {
    // The lines end in LF and CR LF by turns, and the headers end at a bare LF.
    const HttpRequest request(
        "GET http://localhost:8080/a.rc?set;x=1 HTTP/1.0\nsec-fetch-site: same-origin\n"
        "Sec-Fetch-Site: same-origin\r\nX-A: 1\r\nx-a: 2\n\n");
    EXPECT_EQ(request.malformed, "");
    // Four header lines make two headers, as names that differ only in case share an entry. The
    // repeated X-A has two values, yet it is not refused: the later one, 2, wins.
    EXPECT_EQ(request.headers.size(), 2u);
    EXPECT_EQ(*request.header("Sec-Fetch-Site"), "same-origin");
    EXPECT_EQ(*request.header("X-A"), "2");
    EXPECT_EQ(request.host, "localhost");
    EXPECT_EQ(request.hostPort, "8080");
    EXPECT_EQ(request.path, "/a.rc");
    EXPECT_EQ(request.query, "set;x=1");

    // A target without scheme and host leaves host empty, and only the first question mark splits
    // it, so the second stays in the query.
    const HttpRequest origin("GET /a?b?c HTTP/1.0\r\n\r\n");
    EXPECT_EQ(origin.path, "/a");
    EXPECT_EQ(origin.query, "b?c");
    EXPECT_EQ(origin.host, "");
}

// Forms that two readers could take two ways are named, so that the server refuses them.
TEST(HttpRequest, FormsThatCannotBeReadOneWay) {
    // Each text stands with the exact reason expected in malformed. A reason about a repeated
    // header names it in the spelling that came first. A line that starts with a space is not
    // joined to the header before it but refused for its name.
    const std::pair<const char*, const char*> cases[] = {
        {"GET / HTTP/1.0\r\nX: a\rHost: evil.example\r\n\r\n",
         "a line holds a carriage return without a line feed"},
        {"GET /\r HTTP/1.0\r\n\r\n", "a line holds a carriage return without a line feed"},
        {"GET / HTTP/1.0\r\nHost : evil.example\r\n\r\n",
         "a header name holds a space or another byte that a name cannot hold"},
        {"GET / HTTP/1.0\r\nX: 1\r\n Host: evil.example\r\n\r\n",
         "a header name holds a space or another byte that a name cannot hold"},
        {"GET / HTTP/1.0\r\n: empty\r\n\r\n",
         "a header name holds a space or another byte that a name cannot hold"},
        {"GET / HTTP/1.0\r\nsec-fetch-site: cross-site\r\nSec-Fetch-Site: same-origin\r\n\r\n",
         "the header sec-fetch-site is given twice with different values"},
        {"GET / HTTP/1.0\r\nHost: localhost\r\nHOST: evil.example\r\n\r\n",
         "the header Host is given twice with different values"},
        {"GET / HTTP/1.0\r\nOrigin: a\r\nOrigin: b\r\n\r\n",
         "the header Origin is given twice with different values"},
        {"GET / HTTP/1.0\r\nReferer: a\r\nreferer: b\r\n\r\n",
         "the header Referer is given twice with different values"},
        {"POST / HTTP/1.0\r\nContent-Length: 1\r\nContent-Length: 2\r\n\r\n",
         "the header Content-Length is given twice with different values"},
        {"GET http://a?b/save/vantle.rc?set;rank=0.39 HTTP/1.0\r\n\r\n",
         "the host part of the target is no host name"},
        {"GET http://evil@localhost/x.rc HTTP/1.0\r\n\r\n",
         "the host part of the target is no host name"},
    };
    for (const auto& [text, reason] : cases) {
        EXPECT_EQ(HttpRequest(text).malformed, reason) << text;
    }
    // The same value twice, or another header twice, decides nothing two ways.
    for (const char* text : {"GET / HTTP/1.0\r\nHost: a\r\nhost: a\r\n\r\n",
                             "GET / HTTP/1.0\r\nAccept: a\r\nAccept: b\r\n\r\n",
                             "GET / HTTP/1.0\r\nno colon at all\r\n\r\n"}) {
        // A line without a colon is passed over, while the line with a colon and nothing before it
        // was refused above.
        EXPECT_EQ(HttpRequest(text).malformed, "") << text;
    }
}

TEST(HttpResponse, SerialisesStatusHeadersAndBody) {
    HttpResponse response("HTTP/1.0 200 OK");
    response.headers["Content-Type"] = "text/plain";
    // The length is given because the body holds a zero byte, at which a plain literal would end.
    // The expected text has the s suffix for the same reason.
    response.setBody(std::string("a\0b", 3));
    response.finish();
    EXPECT_EQ(response.toString(),
              "HTTP/1.0 200 OK\r\nConnection: close\r\nContent-Length: 3\r\n"
              "Content-Type: text/plain\r\n\r\na\0b"s);

    // An empty body gets no Content-Length at all, not one of 0.
    HttpResponse empty("HTTP/1.0 200 OK");
    empty.finish();
    EXPECT_EQ(empty.toString(), "HTTP/1.0 200 OK\r\nConnection: close\r\n\r\n");

    // Without a status line toString gives the body alone, and headers that were set are left out.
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
    // The addresses are compared, not the texts: the response must hand out the very string that
    // was shared.
    EXPECT_EQ(&response.body(), kept.get());

    // What a filter changes must never reach the content that others hold.
    HttpResponse copy = response;
    // Position 5 and length 4 cover "${x}". editBody has to give the copy a string of its own
    // before the change, or kept would change with it.
    copy.editBody().replace(5, 4, "value");
    EXPECT_EQ(copy.body(), "kept value");
    EXPECT_EQ(*kept, "kept ${x}");
    response.setBody("own");
    EXPECT_EQ(response.body(), "own");
    EXPECT_EQ(*kept, "kept ${x}");
}

}  // namespace
