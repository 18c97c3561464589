#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

class Texture;

// The background texture of each stage: data/stage<N>/background.bmp, made when the stage is
// first drawn; bgl.bmp, the background of every stage in the design's look, for a stage without
// one of its own (stage 0: before the first stage).
class StageBackgrounds {
  public:
    StageBackgrounds();
    ~StageBackgrounds();

    StageBackgrounds(const StageBackgrounds&) = delete;
    StageBackgrounds& operator=(const StageBackgrounds&) = delete;

    // "data/stage<N>/background.bmp" when that file exists, else "bgl.bmp".
    static std::string fileOf(std::int32_t stage);

    Texture& of(std::int32_t stage);
    // After a new OpenGL context: the textures' names mean nothing in it; each is made again
    // when next drawn.
    void forget();

  private:
    std::map<std::int32_t, std::unique_ptr<Texture>> textures;
};
