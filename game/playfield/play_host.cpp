#include "game/playfield/play_host.h"

#include "common/errors.h"

namespace {

PlayHost* registered = nullptr;

}  // namespace

PlayHost& getPlayHost() {
    if (!registered) {
        throw Error("no application");
    }
    return *registered;
}

void setPlayHost(PlayHost& host) {
    registered = &host;
}

void clearPlayHost(const PlayHost& host) {
    if (registered == &host) {
        registered = nullptr;
    }
}
