#pragma once

#include <string>

// The client side of tests that speak to a real server on a loopback port.

// A port that nothing listens on at the moment.
int freeLoopbackPort();
// A connection to the port, whose reads give up after 30 s; -1 when it cannot connect.
int connectLoopback(int port);
// Sends all of `bytes`, or as much as the peer takes before it closes.
void sendAll(int fd, const std::string& bytes);
// Everything the peer sends until it closes the connection; closes it.
std::string receiveAll(int fd);
// One request, sent whole, and the whole answer; "no connection" when it cannot connect.
std::string exchangeLoopback(int port, const std::string& request);
