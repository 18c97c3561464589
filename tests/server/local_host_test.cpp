/*
 * Checks the rules that decide whether a peer address, a Host header or an Origin belongs to this
 * machine. Host and Origin are judged against the port the server listens on. The last tests cut
 * an origin out of a full address and confirm that the address built for the browser passes the
 * same origin check.
 */
#include "server/local_host.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>

namespace {

TEST(LocalHost, LoopbackPeer) {
    EXPECT_TRUE(local_host::isLoopbackPeer(htonl(0x7f000001)));
    EXPECT_FALSE(local_host::isLoopbackPeer(htonl(0x7f000002)));
    EXPECT_FALSE(local_host::isLoopbackPeer(htonl(0x0100007f)));
    EXPECT_FALSE(local_host::isLoopbackPeer(htonl(0xc0a80002)));
}

TEST(LocalHost, NamesHostsAndOrigins) {
    struct Case {
        const char* text;
        // As a bare name, which must not carry a port.
        bool name;
        bool host;    // as a Host header, the server on port 8080
        bool origin;  // as an Origin
    };
    const Case cases[] = {
        {"localhost", true, true, false},
        {"LocalHost.", true, true, false},
        {"127.0.0.1", true, true, false},
        {"[::1]", true, true, false},
        {"localhost:8080", false, true, false},
        {"[::1]:8080", false, true, false},
        {"LOCALHOST.:8080", false, true, false},
        {"localhost:8081", false, false, false},
        {"localhost:", false, false, false},
        {"localhost:08080", false, false, false},
        {"localhost.evil.example", false, false, false},
        {"evil.example:8080", false, false, false},
        {"127.0.0.2", false, false, false},
        {"::1", false, false, false},
        {"", false, false, false},
        {"http://localhost:8080", false, false, true},
        {"http://127.0.0.1:8080", false, false, true},
        {"http://[::1]:8080", false, false, true},
        {"http://LOCALHOST:8080", false, false, true},
        {"http://localhost", false, false, false},
        {"http://localhost:8081", false, false, false},
        {"http://:8080", false, false, false},
        {"https://localhost:8080", false, false, false},
        {"http://localhost:8080.evil.example", false, false, false},
        {"http://evil.example#localhost:8080", false, false, false},
        {"null", false, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(local_host::isLocalName(c.text), c.name) << c.text;
        EXPECT_EQ(local_host::isLocalHost(c.text, "8080"), c.host) << c.text;
        EXPECT_EQ(local_host::isLocalOrigin(c.text, "8080"), c.origin) << c.text;
    }
}

TEST(LocalHost, AZeroByteDoesNotEndAName) {
    // The length is 9 for localhost, 1 for the zero byte and 13 for the rest. Without it the
    // string would stop at "localhost" and pass as local.
    const std::string name("localhost\0.evil.example", 23);
    EXPECT_FALSE(local_host::isLocalName(name));
    EXPECT_FALSE(local_host::isLocalHost(name + ":8080", "8080"));
    EXPECT_FALSE(local_host::isLocalOrigin("http://" + name + ":8080", "8080"));
}

TEST(LocalHost, OriginOfAnAddress) {
    const std::pair<const char*, const char*> cases[] = {
        {"http://localhost:8080/save/index.html", "http://localhost:8080"},
        {"http://localhost:8080", "http://localhost:8080"},
        {"http://localhost:8080.evil.example/", "http://localhost:8080.evil.example"},
        {"https://localhost:8080/x", "https://localhost:8080/x"},
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(local_host::originOf(c.first), c.second) << c.first;
    }
}

TEST(LocalHost, TheAddressGivenToTheBrowserIsLocal) {
    const std::string address = local_host::localAddress(8080, "save/index.html");
    EXPECT_EQ(address, "http://localhost:8080/save/index.html");
    // If the two functions disagreed on the form of an address, the server's own page would count
    // as foreign.
    EXPECT_TRUE(local_host::isLocalOrigin(local_host::originOf(address), "8080"));
}

}  // namespace
