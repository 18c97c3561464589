/*
 * Gives the world access to the application registered as its host.
 */
#include "game/playfield/play_host.h"

#include "common/registered.h"

PlayHost& getPlayHost() {
    return Registered<PlayHost>::get("no application");
}
