/*
 * Casts SDL_net's opaque socket handle to a mirrored record and reads the descriptor number from
 * it. The listener's number is tested against the system first, while a connection's number is
 * handed out as read.
 */
#include "server/sdl_socket_descriptor.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>

namespace {

// SDL_net 1.2's struct _TCPsocket (SDLnetTCP.c), which its header keeps private. Only the
// leading fields matter here; the record is never written.
struct SdlNetTcpRecord {
    int ready;
    int channel;
    IPaddress remoteAddress;
    IPaddress localAddress;
    int sflag;
};

int channelOf(TCPsocket socket) {
    return reinterpret_cast<const SdlNetTcpRecord*>(socket)->channel;
}

}  // namespace

int listenerDescriptor(TCPsocket socket, std::uint16_t port) {
    const int fd = channelOf(socket);
    struct stat info;
    // A wrong layout could yield any integer, so the number must first prove to be an open socket.
    if (fd < 0 || ::fstat(fd, &info) != 0 || !S_ISSOCK(info.st_mode)) {
        return -1;
    }
    int listening = 0;
    socklen_t size = sizeof listening;
    sockaddr_in address{};
    socklen_t addressSize = sizeof address;
    // The port is stored in network byte order, so ntohs must convert it before the comparison.
    if (::getsockopt(fd, SOL_SOCKET, SO_ACCEPTCONN, &listening, &size) != 0 || !listening ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &addressSize) != 0 ||
        address.sin_family != AF_INET || ntohs(address.sin_port) != port) {
        return -1;
    }
    return fd;
}

int connectionDescriptor(TCPsocket socket) {
    return channelOf(socket);
}
