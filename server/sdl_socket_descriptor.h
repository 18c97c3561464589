#pragma once

#include <SDL_net.h>

#include <cstdint>

// The system descriptor behind an SDL_net TCP socket. SDL_net 1.2 hands it out nowhere, yet
// the server needs it for what SDL_net cannot do: TCP_NODELAY, a deadline on sending, and
// sending a file straight from the file to the socket (sendfile). This is the one place that
// reaches it. It reads the descriptor from SDL_net 1.2's own socket record, whose layout it
// mirrors, and checks what it read against the system before handing it out, so that
// another layout is found out at once rather than used.

// The listener's descriptor; -1 when the record does not hold a socket listening on `port`.
// This is the check of the layout: call it before any connectionDescriptor.
int listenerDescriptor(TCPsocket socket, std::uint16_t port);

// An accepted connection's descriptor. Its record is of the same layout as the listener's,
// so it is read without a check of its own, which would cost every request a system call.
int connectionDescriptor(TCPsocket socket);
