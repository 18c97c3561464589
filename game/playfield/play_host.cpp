#include "game/playfield/play_host.h"

#include "common/registered.h"

PlayHost& getPlayHost() {
    return Registered<PlayHost>::get("no application");
}

void setPlayHost(PlayHost& host) {
    Registered<PlayHost>::set(host);
}

void clearPlayHost(const PlayHost& host) {
    Registered<PlayHost>::clear(host);
}
