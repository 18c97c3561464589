#pragma once

#include <cstdint>
#include <memory>
#include <string>

class Bullet;

// One stage: data/stage<N>/stage.lua, run by an invisible scripted object at (0, 0) whose
// coroutine `top` launches everything the stage shows.
class Stage {
  public:
    // "data/stage<N>/stage.lua".
    static std::string fileOf(std::int32_t stageNumber);

    // Raises Error("err") when the stage file does not exist.
    explicit Stage(std::int32_t stageNumber);
    virtual ~Stage();

    Stage(const Stage&) = delete;
    Stage& operator=(const Stage&) = delete;

    // One turn of the stage script.
    virtual void move();

    std::int32_t getStageNumber() const { return stageNumber; }
    // The file's optional `stageName` as its top-level code left it: "" when it set none.
    const std::string& getName() const { return name; }
    Bullet& getStageBullet() const { return *stageBullet; }

  private:
    std::int32_t stageNumber;
    std::unique_ptr<Bullet> stageBullet;
    std::string name;
};
