#pragma once

#include <cstdint>
#include <string>

// What an object's next fire() launches. The bl... script functions write single fields;
// fire() reads them and changes nothing, so the same settings launch again.
class BLState {
  public:
    static constexpr std::int32_t directionAbsolute = 0;
    static constexpr std::int32_t directionAim = 1;
    static constexpr std::int32_t directionRelative = 2;

    BLState() { clear(); }
    virtual ~BLState() = default;

    // Every field back to its default.
    virtual void clear();

    std::int32_t type;
    // Script function of what is launched; empty launches a plain shot.
    std::string name;
    // blName was given a name longer than a name may be: fire launches nothing.
    bool nameRefused;
    float offsetX;
    float offsetY;
    std::int32_t directionMode;
    // True: fire takes (speed, heading); false: (speedX, speedY).
    bool polar;
    // Handed to the launched object's functions; NaN = none.
    float id;
    // -1 launches a bullet, any other value an enemy with this life.
    float life;
    // -1 keeps the enemy's default score.
    float score;
    float colorR;
    float colorG;
    float colorB;
    bool holdChild;
    bool boss;
    // The boss's name for the screen; empty for none.
    std::string bossName;
};
