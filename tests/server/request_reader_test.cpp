/*
 * Drives a RequestReader with raw bytes, cut into pieces as a socket might deliver them, and
 * checks the State it answers with. The reader reports Incomplete until the bytes make a whole
 * request or earn a refusal; close() says that no more will come and forces the decision. The
 * request is taken out after Complete, and a fresh reader is made for each input.
 */
#include "server/request_reader.h"

#include <gtest/gtest.h>

namespace {

using State = RequestReader::State;

// Passes the size along with the pointer, so the reader gets these bytes without a terminating
// zero.
State feed(RequestReader& reader, const std::string& bytes) {
    return reader.add(bytes.data(), bytes.size());
}

TEST(RequestReader, WaitsForHeaderEndAndWholeBody) {
    RequestReader reader;
    // The first two cuts fall inside the blank line itself, so its end must be recognised across
    // pieces. The third piece brings 5 of the 7 body bytes, and the fourth starts with the missing
    // 2.
    EXPECT_EQ(feed(reader, "POST /x.rc HTTP/1.0\r\nContent-Length: 7\r"), State::Incomplete);
    EXPECT_EQ(feed(reader, "\n\r"), State::Incomplete);
    EXPECT_EQ(feed(reader, "\nset;a"), State::Incomplete);
    // Bytes beyond the declared length are not part of the request.
    EXPECT_EQ(feed(reader, "=1\r\nextra"), State::Complete);
    const HttpRequest request = reader.takeRequest();
    EXPECT_EQ(request.text, "POST /x.rc HTTP/1.0\r\nContent-Length: 7\r\n\r\nset;a=1");
    EXPECT_EQ(request.body, "set;a=1");
    // Sent as Content-Length and asked for in lower case: the lookup ignores case.
    EXPECT_EQ(*request.header("content-length"), "7");
}

// A peer that closes its side early: a head without its empty line is read as it stands, a
// body shorter than its Content-Length is refused, whatever part of it came.
TEST(RequestReader, WhatArrivedBeforeTheClose) {
    RequestReader head;
    feed(head, "GET /a HTTP/1.0\r\nHost: x");
    EXPECT_EQ(head.close(), State::Complete);
    const HttpRequest request = head.takeRequest();
    EXPECT_EQ(request.uri, "/a");
    EXPECT_EQ(*request.header("Host"), "x");

    // With 9 bytes declared, these bring 6 body bytes, none, and not even the empty line. Nothing
    // is wrong until the close.
    for (const char* cut : {"POST /x.rc HTTP/1.0\r\nContent-Length: 9\r\n\r\nset;a=",
                            "POST /x.rc HTTP/1.0\r\nContent-Length: 9\r\n\r\n",
                            "POST /x.rc HTTP/1.0\r\nContent-Length: 9\r\n"}) {
        RequestReader shortBody;
        EXPECT_EQ(feed(shortBody, cut), State::Incomplete) << cut;
        EXPECT_EQ(shortBody.close(), State::BadRequest) << cut;
        EXPECT_EQ(shortBody.reason(), "the body is shorter than its Content-Length");
    }
    RequestReader noBody;
    // Also lacks the empty line, but a declared length of 0 leaves no body bytes to miss.
    feed(noBody, "POST /x.rc HTTP/1.0\r\nContent-Length: 0\r\n");
    EXPECT_EQ(noBody.close(), State::Complete);
}

// What the head is parsed to decides: a form the parser refuses is refused before any body.
TEST(RequestReader, RefusesWhatCannotBeReadOneWay) {
    // The names differ only in case and count as one header. Taking 1 or 20 would end the body at
    // different places.
    RequestReader twice;
    EXPECT_EQ(feed(twice, "POST / HTTP/1.0\r\nContent-Length: 1\r\ncontent-length: 20\r\n\r\n"),
              State::BadRequest);
    EXPECT_EQ(twice.reason(), "the header Content-Length is given twice with different values");
    RequestReader spaced;
    EXPECT_EQ(feed(spaced, "POST / HTTP/1.0\r\nContent-Length : 5\r\n\r\n"), State::BadRequest);
}

TEST(RequestReader, CompleteForms) {
    // Each pair holds the bytes sent and the text kept. Both line endings work, even mixed in one
    // head, and the text stops at the request's end: with length 2, "abc" leaves "ab".
    const std::pair<std::string, std::string> cases[] = {
        {"GET / HTTP/1.0\r\n\r\n", "GET / HTTP/1.0\r\n\r\n"},
        {"GET / HTTP/1.0\n\n", "GET / HTTP/1.0\n\n"},
        {"GET / HTTP/1.0\nX: 1\r\n\nignored", "GET / HTTP/1.0\nX: 1\r\n\n"},
        {"GET / HTTP/1.0\r\nX: 1\n\r\nignored", "GET / HTTP/1.0\r\nX: 1\n\r\n"},
        {"POST / HTTP/1.0\nContent-Length: 2\n\nabc", "POST / HTTP/1.0\nContent-Length: 2\n\nab"},
        {"GET / HTTP/1.0\r\ncontent-length: 0\r\n\r\nignored",
         "GET / HTTP/1.0\r\ncontent-length: 0\r\n\r\n"},
        {"POST / HTTP/1.0\r\n\r\nno length, no body", "POST / HTTP/1.0\r\n\r\n"},
        {"POST / HTTP/1.0\r\nX: 1\r\nCONTENT-length:  2\r\n\r\nabc",
         "POST / HTTP/1.0\r\nX: 1\r\nCONTENT-length:  2\r\n\r\nab"},
        // The name's text elsewhere in the head is no header.
        {"GET /Content-Length HTTP/1.0\r\nX: content-length: 5\r\n\r\nabc",
         "GET /Content-Length HTTP/1.0\r\nX: content-length: 5\r\n\r\n"},
    };
    for (const auto& c : cases) {
        RequestReader reader;
        EXPECT_EQ(feed(reader, c.first), State::Complete) << c.first;
        EXPECT_EQ(reader.takeRequest().text, c.second);
    }
}

TEST(RequestReader, Limits) {
    RequestReader bad;
    EXPECT_EQ(feed(bad, "POST / HTTP/1.0\r\nContent-Length: ten\r\n\r\n"), State::BadRequest);
    RequestReader negative;
    EXPECT_EQ(feed(negative, "POST / HTTP/1.0\r\nContent-Length: -1\r\n\r\n"), State::BadRequest);

    // The largest body is 1024 * 1024 = 1048576 bytes. One more is refused from the head alone,
    // before any body arrives.
    RequestReader big;
    EXPECT_EQ(feed(big, "POST / HTTP/1.0\r\nContent-Length: 1048577\r\n\r\n"), State::BodyTooLarge);
    RequestReader largest;
    EXPECT_EQ(feed(largest, "POST / HTTP/1.0\r\nContent-Length: 1048576\r\n\r\n"),
              State::Incomplete);
    EXPECT_EQ(feed(largest, std::string(1048576, 'x')), State::Complete);

    RequestReader endless;
    // A line is 3 + 1000 + 2 = 1005 bytes, so 17 of them after the 16-byte request line make
    // 17101. The refusal must come by then, although the head never ends.
    const std::string line = "X: " + std::string(1000, 'a') + "\r\n";
    State state = feed(endless, "GET / HTTP/1.0\r\n");
    for (int i = 0; i < 17 && state == State::Incomplete; ++i) {
        state = feed(endless, line);
    }
    EXPECT_EQ(state, State::HeadersTooLarge);
    // Once decided, more bytes change nothing.
    EXPECT_EQ(feed(endless, "\r\n\r\n"), State::HeadersTooLarge);

    // Any transfer coding is refused, even beside a Content-Length whose body is all there.
    for (const char* head : {"POST / HTTP/1.0\r\nTransfer-Encoding: chunked\r\n\r\n",
                             "POST / HTTP/1.0\r\ntransfer-encoding: gzip\r\n"
                             "Content-Length: 3\r\n\r\nabc"}) {
        RequestReader chunked;
        EXPECT_EQ(feed(chunked, head), State::NotImplemented) << head;
    }

    RequestReader longHeaders;
    // The head is complete in one piece, yet its size still counts.
    EXPECT_EQ(feed(longHeaders, "GET / HTTP/1.0\r\nX: " + std::string(16400, 'a') + "\r\n\r\n"),
              State::HeadersTooLarge);
}

}  // namespace
