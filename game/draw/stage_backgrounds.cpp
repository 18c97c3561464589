/*
 * Makes each stage's background on first request and keeps it by stage number until forget()
 * empties the map.
 */
#include "game/draw/stage_backgrounds.h"

#include <filesystem>
#include <system_error>

#include "common/decimal.h"
#include "game/media/texture.h"

StageBackgrounds::StageBackgrounds() = default;

StageBackgrounds::~StageBackgrounds() = default;

std::string StageBackgrounds::fileOf(std::int32_t stage) {
    const std::string own = "data/stage" + toDecimal(stage) + "/background.bmp";
    std::error_code error;
    // With the error code a failed lookup does not throw; it gives bgl.bmp.
    return std::filesystem::is_regular_file(own, error) ? own : "bgl.bmp";
}

Texture& StageBackgrounds::of(std::int32_t stage) {
    // A new stage gets an empty slot here, filled through the reference.
    std::unique_ptr<Texture>& texture = textures[stage];
    if (!texture) {
        texture = std::make_unique<Texture>(fileOf(stage));
    }
    return *texture;
}

void StageBackgrounds::forget() {
    for (auto& [stage, texture] : textures) {
        texture->forget();
    }
    textures.clear();
}
