/*
 * Ties a stage number to the bullet that runs its script, and passes each move on to that bullet.
 */
#include "game/script/stage.h"

#include <filesystem>
#include <string>

#include "common/decimal.h"
#include "common/errors.h"
#include "game/playfield/bullet.h"
#include "game/script/command.h"
#include "game/script/lua_file.h"
#include "game/script/script_glue.h"

std::string Stage::fileOf(std::int32_t stageNumber) {
    return "data/stage" + toDecimal(stageNumber) + "/stage.lua";
}

Stage::Stage(std::int32_t stageNumber) : stageNumber(stageNumber) {
    const std::string path = fileOf(stageNumber);
    std::error_code error;
    // With the error code given, a failed look-up counts as a missing file instead of throwing a
    // filesystem exception.
    if (!std::filesystem::is_regular_file(path, error)) {
        throw Error("err");
    }
    stageBullet = std::make_unique<Bullet>(path);
    name = rawGlobalScreenName(stageBullet->getCommand().getScriptFile()->getScriptState(),
                               "stageName");
}

// Defined here because unique_ptr needs the complete Bullet to delete it.
Stage::~Stage() = default;

void Stage::move() {
    stageBullet->move();
}
