#include "game/playfield/bullet.h"

#include <algorithm>
#include <utility>

#include "common/integer.h"
#include "game/script/command.h"
#include "game/script/lua_file.h"
#include "game/script/waitable_command.h"

// Leaves the command empty; move() and notice() use it unchecked, so it must be set before they
// run.
Bullet::Bullet(float x, float y, float speedX, float speedY, float direction, float speed,
               std::int32_t type, float id)
    : Shot(x, y, speedX, speedY, direction, speed, type), id(id) {}

Bullet::Bullet(float x, float y, float speedX, float speedY, float direction, float speed,
               std::shared_ptr<LuaFile> scriptFile, const std::string& functionName,
               std::int32_t type, float id)
    : Bullet(x, y, speedX, speedY, direction, speed, type, id) {
    command = std::make_unique<Command>(std::move(scriptFile), functionName, this);
}

Bullet::Bullet(const std::string& fileName) : Bullet(0, 0, 0, 0, 0, 0, 0, 0) {
    command = std::make_unique<WaitableCommand>(this, std::make_shared<LuaFile>(fileName));
}

Bullet::~Bullet() {
    setParent(nullptr);
    for (Bullet* child : children) {
        // Cleared directly, since setParent(nullptr) would erase from the children while this loop
        // walks them.
        child->parent = nullptr;
    }
}

void Bullet::move() {
    if (turn == 0) {
        command->init();
    }
    if (waitCount == 0) {
        command->run();
    } else {
        // A script may wait any number of turns, a negative one too: it counts down through
        // the whole range and wraps instead of overflowing.
        waitCount = wrapSub(waitCount, 1);
    }
    Charactor::move();
}

void Bullet::notice(const std::string& suffix) {
    command->notice(suffix);
}

// A link is kept on both sides at once, whichever side makes it, so that destroying either
// object can drop it.
void Bullet::addChild(Bullet* child) {
    if (child != nullptr) {
        child->setParent(this);
    }
}

void Bullet::setParent(Bullet* newParent) {
    // Keeps a repeated link from listing this bullet twice among the parent's children.
    if (parent == newParent) {
        return;
    }
    if (parent != nullptr) {
        auto& siblings = parent->children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    parent = newParent;
    if (parent != nullptr) {
        parent->children.push_back(this);
    }
}
