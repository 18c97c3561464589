#include "game/script/stage.h"

#include <filesystem>
#include <string>

#include "common/decimal.h"
#include "common/errors.h"
#include "game/playfield/bullet.h"

std::string Stage::fileOf(std::int32_t stageNumber) {
    return "data/stage" + toDecimal(stageNumber) + "/stage.lua";
}

Stage::Stage(std::int32_t stageNumber) : stageNumber(stageNumber) {
    const std::string path = fileOf(stageNumber);
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) {
        throw Error("err");
    }
    stageBullet = std::make_unique<Bullet>(path);
}

Stage::~Stage() = default;

void Stage::move() {
    stageBullet->move();
}
