/*
 * Runs the responders one by one and as a chain. A responder gets a request and either returns a
 * response or declines with an empty optional, which leaves the request to the next.
 * LocalFileResponser works the target out and writes path, host, port, query and extension into
 * the request, so it stands first in the chain, and FinalResponser stands last.
 * DenyExternalResponser is tested apart, on the peer address and headers alone. Tests that need
 * files create them by relative name while a TempDir exists, and the responders look them up by
 * relative names too.
 */
#include <arpa/inet.h>
#include <gtest/gtest.h>

#include <memory>

#include "server/deny_external_responser.h"
#include "server/directory_responser.h"
#include "server/final_responser.h"
#include "server/local_file_responser.h"
#include "server/normal_responser.h"
#include "server/responder_chain.h"
#include "server/typical_responses.h"
#include "tests/support/temp_dir.h"

using namespace std::string_literals;

namespace {

// The IPv4 loopback address in network byte order, the form peerHost is compared in.
const std::uint32_t loopback = htonl(0x7f000001);

// Each header passed in must bring its own line end, since only the empty line is added here. The
// peer address is not part of the text, so it is set afterwards.
HttpRequest requestFor(const std::string& uri, const std::string& headers = "") {
    HttpRequest request("GET " + uri + " HTTP/1.0\r\n" + headers + "\r\n");
    request.peerHost = loopback;
    return request;
}

TEST(TypicalResponses, CannedPages) {
    const TypicalResponses& canned = TypicalResponses::instance();
    EXPECT_EQ(canned.notFound.toString(),
              "HTTP/1.0 404 Not Found\r\nConnection: close\r\nContent-Length: 121\r\n"
              "Content-Type: text/html\r\n\r\n<!DOCTYPE HTML PUBLIC \"-//IETF//DTD HTML 2.0//EN\">"
              "<HTML><HEAD><TITLE>404 Not Found</TITLE></HEAD><BODY><H1>Not Found</H1>");
    EXPECT_EQ(canned.forbidden.body().size(), 121u);
    EXPECT_EQ(canned.forbidden.status, "HTTP/1.0 403 Forbidden");
    // "Internal Server Error" is 12 characters longer than "Forbidden" and stands in both title
    // and heading: 121 + 2 * 12 = 145.
    EXPECT_EQ(canned.internalServerError.body().size(), 145u);
    EXPECT_EQ(canned.internalServerError.status, "HTTP/1.0 500 Internal Server Error");
}

// One target and what should be found in the request afterwards. For a refusal the other
// expectations are left empty and not compared.
struct PathCase {
    const char* uri;
    const char* localPath;
    const char* host;
    const char* hostPort;
    const char* query;
    const char* extension;
    // The status of the refusal; null when the responder declines.
    const char* refusal;
};

const char* const k400 = "HTTP/1.0 400 Bad Request";
const char* const k403 = "HTTP/1.0 403 Forbidden";

TEST(LocalFileResponser, WorksOutThePath) {
    TempDir dir;
    TempDir::write("index.html", "i");
    TempDir::makeDir("sub");
    // The slash is not part of the local path, so this one is exactly 4096 characters long. The
    // string must outlive the table, which points into it.
    const std::string longPath = "/" + std::string(4096, 'a');
    // The query is split off before decoding, so the %3F in "/a%3Fb+c%2525" becomes a question
    // mark in the name; the plus stays, and %25 followed by 25 ends as "%25", not as "%". Broken
    // escapes, a zero byte and targets without a leading slash give 400. A path that decodes well
    // but has a ".." step, a second leading separator or a drive letter gives 403. Dots inside a
    // longer name, as in "..x", are no step.
    const PathCase cases[] = {
        {"/a.txt?x=1&y", "a.txt", "", "", "x=1&y", "txt", nullptr},
        {"/", "./index.html", "", "", "", "html", nullptr},
        {"/sub/", "sub/", "", "", "", "", nullptr},
        {"/sub", "sub", "", "", "", "", nullptr},
        {"/?q", "./index.html", "", "", "q", "html", nullptr},
        // Decoded once; the query stays as sent.
        {"/%20x.rc", " x.rc", "", "", "", "rc", nullptr},
        {"/%C3%A9t%C3%A9.txt?a=%20", "\xC3\xA9t\xC3\xA9.txt", "", "", "a=%20", "txt", nullptr},
        {"/a%3Fb+c%2525", "a?b+c%25", "", "", "", "", nullptr},
        {"/%73ub/", "sub/", "", "", "", "", nullptr},
        {longPath.c_str(), longPath.c_str() + 1, "", "", "", "", nullptr},
        {"http://localhost:8080/a.b.c", "a.b.c", "localhost", "8080", "", "c", nullptr},
        {"http://127.0.0.1/x", "x", "127.0.0.1", "", "", "", nullptr},
        {"http://hostonly", "", "", "", "", "", k400},
        {"/ab:c.x\\d", "ab:c.x\\d", "", "", "", "", nullptr},
        {"/..x/y..", "..x/y..", "", "", "", "", nullptr},
        {"http://", "", "", "", "", "", k400},
        {"*", "", "", "", "", "", k400},
        {"", "", "", "", "", "", k400},
        {"../../../../etc/passwd", "", "", "", "", "", k400},
        {"cgi/x.cgi", "", "", "", "", "", k400},
        {"/a%", "", "", "", "", "", k400},
        {"/a%4", "", "", "", "", "", k400},
        {"/a%zz", "", "", "", "", "", k400},
        {"/webnook.yml%00.rc", "", "", "", "", "", k400},
        {"/../x", "", "", "", "", "", k403},
        {"/a/../../x", "", "", "", "", "", k403},
        {"/a/..", "", "", "", "", "", k403},
        {"/a\\..\\x", "", "", "", "", "", k403},
        {"//x", "", "", "", "", "", k403},
        {"/\\x", "", "", "", "", "", k403},
        {"/C:x", "", "", "", "", "", k403},
        // Every check applies to the decoded name.
        {"/%2e%2e/x", "", "", "", "", "", k403},
        {"/a/%2E%2E%2Fb", "", "", "", "", "", k403},
        {"/%2Fetc/passwd", "", "", "", "", "", k403},
        {"/a%5C..%5Cx", "", "", "", "", "", k403},
        {"http://localhost/%2e%2e/x", "", "", "", "", "", k403},
    };
    // The index names are tried in order: missing.html does not exist, so "/" becomes
    // "./index.html". The directory sub has neither and keeps its path, to be listed later.
    LocalFileResponser responser({"missing.html", "index.html"});
    for (const PathCase& c : cases) {
        // Cut short because one target is over 4000 characters long.
        SCOPED_TRACE(std::string(c.uri).substr(0, 40));
        HttpRequest request = requestFor(c.uri);
        const std::optional<HttpResponse> response = responser.respond(request);
        if (c.refusal) {
            ASSERT_TRUE(response);
            EXPECT_EQ(response->status, c.refusal);
            continue;
        }
        // Declining is the success here: the path is worked out even for files that do not exist,
        // such as a.txt.
        EXPECT_FALSE(response);
        EXPECT_EQ(request.localPath, c.localPath);
        EXPECT_EQ(request.host, c.host);
        EXPECT_EQ(request.hostPort, c.hostPort);
        EXPECT_EQ(request.query, c.query);
        EXPECT_EQ(request.extension, c.extension);
    }
    // One character past the longest accepted path, 4097 instead of 4096.
    HttpRequest tooLong = requestFor(longPath + "b");
    EXPECT_EQ(responser.respond(tooLong)->status, "HTTP/1.0 414 URI Too Long");
    // The backslash separates like a slash, so the name splits into "ab:c.x" and "d.cgi". The
    // extension comes from the last part only, which is why "/ab:c.x\d" above has none despite its
    // dot.
    HttpRequest parts = requestFor("/ab:c.x\\d.cgi");
    responser.respond(parts);
    EXPECT_EQ(parts.dirName, "ab:c.x");
    EXPECT_EQ(parts.baseName, "d.cgi");
    EXPECT_EQ(parts.extension, "cgi");
}

// The chain of general responders alone, as the server builds it without page responders.
std::optional<HttpResponse> serve(const std::string& uri) {
    HttpRequest request = requestFor(uri);
    ResponderChain chain;
    chain.addResponser(
        std::make_unique<LocalFileResponser>(std::vector<std::string>{"index.html"}));
    // The map goes from extension to media type, and 8080 is the port an absolute target has to
    // name.
    chain.addResponser(std::make_unique<NormalResponser>(
        std::map<std::string, std::string>{{"html", "text/html"}, {"png", "image/png"}}, 8080));
    chain.addResponser(std::make_unique<DirectoryResponser>());
    chain.addResponser(std::make_unique<FinalResponser>());
    return chain.answer(request);
}

TEST(NormalResponser, ServesFilesWithTheirMediaType) {
    TempDir dir;
    TempDir::write("a.html", "<p>");
    TempDir::write("a.HTML", "<p>");
    // The string suffix keeps the two zero bytes; a plain literal would end at the first of them.
    TempDir::write("b.png", "\x89PNG\0\0x"s);
    TempDir::write("plain", "text");
    // The extension is matched with its case, so a.HTML misses the entry for html and falls back
    // to text/plain, as does a name without extension.
    const std::pair<const char*, const char*> types[] = {{"/a.html", "text/html"},
                                                         {"/a.HTML", "text/plain"},
                                                         {"/b.png", "image/png"},
                                                         {"/plain", "text/plain"}};
    for (const auto& t : types) {
        const std::optional<HttpResponse> response = serve(t.first);
        ASSERT_TRUE(response);
        EXPECT_EQ(response->status, "HTTP/1.0 200 OK");
        EXPECT_EQ(response->headers.at("Content-Type"), t.second) << t.first;
    }
    // 7 is the full count with both zeros, so neither reading nor sending may treat the content as
    // a C string.
    EXPECT_EQ(serve("/b.png")->toString(),
              "HTTP/1.0 200 OK\r\nConnection: close\r\nContent-Length: 7\r\n"
              "Content-Type: image/png\r\n\r\n\x89PNG\0\0x"s);
}

TEST(NormalResponser, AbsoluteTargetMustNameThisServer) {
    TempDir dir;
    TempDir::write("a.txt", "a");
    TempDir::makeDir("d");
    TempDir::write("d/f", "f");
    // The port is compared as a number, so 08080 equals 8080, and a missing port is accepted. The
    // host is compared whole, ignoring case and one trailing dot; a name that merely starts with
    // localhost does not match.
    const std::pair<const char*, const char*> cases[] = {
        {"http://localhost:8080/a.txt", "HTTP/1.0 200 OK"},
        {"http://127.0.0.1:08080/a.txt", "HTTP/1.0 200 OK"},
        {"http://localhost/a.txt", "HTTP/1.0 200 OK"},
        {"http://example.com:8080/a.txt", "HTTP/1.0 500 Internal Server Error"},
        {"http://localhost:8081/a.txt", "HTTP/1.0 500 Internal Server Error"},
        // Any name of this machine that the guard against other sites lets through.
        {"http://LOCALHOST:8080/a.txt", "HTTP/1.0 200 OK"},
        {"http://localhost./a.txt", "HTTP/1.0 200 OK"},
        {"http://localhost.evil.example/a.txt", "HTTP/1.0 500 Internal Server Error"},
        // The host ends at the first colon, so this names the host "[".
        {"http://[::1]:8080/a.txt", "HTTP/1.0 500 Internal Server Error"},
        // A directory path is listed whatever the host.
        {"http://example.com:1/d/", "HTTP/1.0 200 OK"},
        // A port that is not a number costs only this request.
        {"http://localhost:x/a.txt", "HTTP/1.0 500 Internal Server Error"},
    };
    for (const auto& c : cases) {
        // Keeps the warning of the bad port out of the test output. The capture is closed before
        // the assertion below, which could leave the test early, and because only one may be open
        // at a time.
        testing::internal::CaptureStdout();
        const std::optional<HttpResponse> response = serve(c.first);
        testing::internal::GetCapturedStdout();
        ASSERT_TRUE(response);
        EXPECT_EQ(response->status, c.second) << c.first;
    }
    // The same bad port once more, now for its log line: the failed conversion becomes a 500 and a
    // single warning with the request line and the reason.
    testing::internal::CaptureStdout();
    serve("http://localhost:x/a.txt");
    EXPECT_EQ(
        testing::internal::GetCapturedStdout(),
        "[WARN] cannot answer GET http://localhost:x/a.txt HTTP/1.0: Error: conversion x\r\n");
}

TEST(NormalResponser, MissingAndUnusualPaths) {
    TempDir dir;
    TempDir::makeDir("sub");
    TempDir::makeDir("empty");
    TempDir::write("sub/x", "x");
    // The directory exists, but without the trailing slash it is neither listed nor redirected.
    EXPECT_EQ(serve("/sub")->status, "HTTP/1.0 404 Not Found");
    EXPECT_EQ(serve("/missing")->status, "HTTP/1.0 404 Not Found");
    // An empty directory is answered like one that does not exist.
    EXPECT_EQ(serve("/empty/")->status, "HTTP/1.0 404 Not Found");
    EXPECT_EQ(serve("/nodir/")->status, "HTTP/1.0 404 Not Found");
    // These refusals come from LocalFileResponser and pass through the chain unchanged;
    // FinalResponser does not turn them into a 404.
    EXPECT_EQ(serve("*")->status, "HTTP/1.0 400 Bad Request");
    EXPECT_EQ(serve("")->status, "HTTP/1.0 400 Bad Request");
    EXPECT_EQ(serve("/../x")->status, "HTTP/1.0 403 Forbidden");
}

TEST(DirectoryResponser, ListingPage) {
    TempDir dir;
    TempDir::makeDir("sub");
    TempDir::makeDir("sub/inner");
    TempDir::write("sub/b.txt", "b");
    TempDir::write("sub/A", "a");
    TempDir::write("z", "z");
    const std::string head =
        "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 3.2 Final//EN\"><HTML><HEAD><TITLE>Index of /";
    EXPECT_EQ(head.size(), 84u);
    // Entries are sorted by byte value, so "A" comes before "b.txt", and directories stand among
    // the files with a slash added in both link and text. The links are relative: a browser
    // resolves "b.txt" under /sub/ only because the address ends in a slash.
    const std::optional<HttpResponse> sub = serve("/sub/");
    ASSERT_TRUE(sub);
    EXPECT_EQ(sub->headers.at("Content-Type"), "text/html");
    EXPECT_EQ(sub->body(), head +
                               "sub/</TITLE></HEAD><BODY><H1>Index of /sub/</H1><PRE>"
                               "<A HREF=\"A\">A</A>\n<A HREF=\"b.txt\">b.txt</A>\n"
                               "<A HREF=\"inner/\">inner/</A>\n</PRE></BODY></HTML>");
    EXPECT_EQ(sub->headers.at("Content-Length"), std::to_string(sub->body().size()));
    // Without an index.html the root stays the path "./", which is what the title and heading
    // show.
    EXPECT_EQ(serve("/")->body(), head +
                                      "./</TITLE></HEAD><BODY><H1>Index of /./</H1><PRE>"
                                      "<A HREF=\"sub/\">sub/</A>\n<A HREF=\"z\">z</A>\n"
                                      "</PRE></BODY></HTML>");
}

// A name needs two treatments: HTML escaping where it is shown, percent-encoding where it is a
// link. In "a b&c"d.txt" the quote becomes &quot; in the text and %22 in the link, where a bare
// one would end the attribute. The colon of "javascript:x" must be encoded, or a browser would
// take what precedes it for a scheme. The last name sorts after the letters because its first
// byte, 0xC3, counts as unsigned.
TEST(DirectoryResponser, NamesAreEscapedInTheTextAndEncodedInTheLink) {
    TempDir dir;
    TempDir::makeDir("d<i>r");
    TempDir::write("d<i>r/<img src=x onerror='alert(1)'>", "x");
    TempDir::write("d<i>r/a b&c\"d.txt", "x");
    TempDir::write("d<i>r/javascript:x", "x");
    TempDir::write("d<i>r/\xC3\xA9", "x");
    EXPECT_EQ(
        serve("/d%3Ci%3Er/")->body(),
        "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 3.2 Final//EN\"><HTML><HEAD><TITLE>Index of "
        "/d&lt;i&gt;r/</TITLE></HEAD><BODY><H1>Index of /d&lt;i&gt;r/</H1><PRE>"
        "<A HREF=\"%3Cimg%20src=x%20onerror='alert(1)'%3E\">"
        "&lt;img src=x onerror=&#39;alert(1)&#39;&gt;</A>\n"
        "<A HREF=\"a%20b%26c%22d.txt\">a b&amp;c&quot;d.txt</A>\n"
        "<A HREF=\"javascript%3Ax\">javascript:x</A>\n"
        "<A HREF=\"%C3%A9\">\xC3\xA9</A>\n</PRE></BODY></HTML>");
}

TEST(DenyExternalResponser, RefusesOtherPeersHostsAndOrigins) {
    struct Case {
        std::uint32_t peer;
        const char* method;
        const char* headers;
        bool refused;
    };
    // An address from a private network, so another machine even if a near one.
    const std::uint32_t other = htonl(0xc0a80002);
    const Case cases[] = {
        {loopback, "GET", "", false},
        {other, "GET", "", true},
        {htonl(0x7f000002), "GET", "", true},
        {loopback, "GET", "Host: localhost:8080\r\n", false},
        {loopback, "GET", "Host: localhost\r\n", false},
        {loopback, "GET", "host: LocalHost.:8080\r\n", false},
        {loopback, "GET", "Host: 127.0.0.1:8080\r\n", false},
        {loopback, "GET", "Host: [::1]:8080\r\n", false},
        {loopback, "GET", "Host: [::1]\r\n", false},
        {loopback, "GET", "Host: evil.example:8080\r\n", true},
        {loopback, "GET", "Host: localhost:8081\r\n", true},
        {loopback, "GET", "Host: localhost.evil.example\r\n", true},
        {loopback, "GET", "Host: \r\n", true},
        {loopback, "POST", "Host: localhost:8080\r\nOrigin: http://localhost:8080\r\n", false},
        {loopback, "POST", "Host: localhost:8080\r\nOrigin: http://127.0.0.1:8080\r\n", false},
        {loopback, "POST", "Host: localhost:8080\r\n", false},
        {loopback, "POST", "Host: localhost:8080\r\nOrigin: http://evil.example\r\n", true},
        {loopback, "POST", "Host: localhost:8080\r\nOrigin: null\r\n", true},
        {loopback, "POST", "Host: localhost:8080\r\nOrigin: http://localhost:8081\r\n", true},
        {loopback, "POST", "Host: localhost:8080\r\nOrigin: https://localhost:8080\r\n", true},
        {loopback, "POST", "Sec-Fetch-Site: cross-site\r\nOrigin: http://localhost:8080\r\n", true},
        {loopback, "POST", "Sec-Fetch-Site: same-site\r\n", true},
        {loopback, "POST", "Sec-Fetch-Site: same-origin\r\n", false},
        {loopback, "POST", "Sec-Fetch-Site: none\r\n", false},
        {loopback, "POST", "Referer: http://evil.example/page.html\r\n", true},
        {loopback, "POST", "Referer: http://localhost:8080.evil.example/\r\n", true},
        {loopback, "POST", "Referer: http://localhost:8080/save/index.html\r\n", false},
        {loopback, "POST", "Referer: http://localhost:8080\r\n", false},
        // The Origin counts before the Referer.
        {loopback, "POST", "Origin: http://localhost:8080\r\nReferer: http://evil.example/\r\n",
         false},
        // Requests that store nothing are not checked for their site.
        {loopback, "GET", "Host: localhost:8080\r\nOrigin: http://evil.example\r\n", false},
        {loopback, "GET", "Sec-Fetch-Site: cross-site\r\n", false},
    };
    // One responder serves all cases, so no answer may depend on the request before it.
    DenyExternalResponser responser(8080);
    for (const Case& c : cases) {
        HttpRequest request(std::string(c.method) + " / HTTP/1.0\r\n" + c.headers + "\r\n");
        request.peerHost = c.peer;
        const std::optional<HttpResponse> response = responser.respond(request);
        EXPECT_EQ(response.has_value(), c.refused) << c.method << " " << c.headers;
        if (response) {
            EXPECT_EQ(response->status, "HTTP/1.0 403 Forbidden");
        }
    }
}

// A GET is normally exempt from the site check, but one whose query has the bare field "set" is
// held to the same rules as a POST.
TEST(DenyExternalResponser, AnAddressWithSetFieldsStoresAndIsCheckedForItsSite) {
    struct Case {
        const char* target;
        const char* headers;
        bool refused;
    };
    // Fields are separated by ";" or "&", and an encoded %3B separates as well, so "set%3Bstage=7"
    // holds the field "set". It need not come first. "set=7" has a value and does not count, nor
    // does "stage=7" alone. With neither site header, Origin nor Referer the request passes.
    const Case cases[] = {
        {"/save/vantle.rc?set%3Bstage=7", "Sec-Fetch-Site: cross-site\r\n", true},
        {"/save/vantle.rc?set;stage=7", "Referer: http://evil.example/\r\n", true},
        {"/save/vantle.rc?x=1&set;stage=7", "Origin: http://evil.example\r\n", true},
        {"/save/vantle.rc?set;stage=7", "Referer: http://localhost:8080/save/\r\n", false},
        {"/save/vantle.rc?set;stage=7", "", false},
        {"/save/vantle.rc?stage=7", "Sec-Fetch-Site: cross-site\r\n", false},
        {"/save/vantle.rc?set=7", "Sec-Fetch-Site: cross-site\r\n", false},
        // The fields of an absolute target are its own query's.
        {"http://localhost:8080/save/vantle.rc?set;stage=7", "Sec-Fetch-Site: cross-site\r\n",
         true},
    };
    DenyExternalResponser responser(8080);
    for (const Case& c : cases) {
        // LocalFileResponser has not seen this request, so the guard cannot rely on anything that
        // one writes into it.
        HttpRequest request(std::string("GET ") + c.target + " HTTP/1.0\r\n" + c.headers + "\r\n");
        request.peerHost = loopback;
        EXPECT_EQ(responser.respond(request).has_value(), c.refused)
            << c.target << " " << c.headers;
    }
}

}  // namespace
