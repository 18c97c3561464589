#pragma once

#include <cstdint>
#include <memory>

// What the main loop runs: one turn at a time until finished, then its successor.
class Scene {
  public:
    virtual ~Scene() = default;

    virtual bool isFinished() const = 0;
    // The successor, or null to end the loop.
    virtual std::unique_ptr<Scene> next() = 0;
    // Readies the next turn (a play latches its pad state); false when the scene has no turn
    // left (a replay whose recording has run out): the loop goes on at once with its successor,
    // and ends without one.
    virtual bool startTurn() { return true; }
    virtual void runTurn() = 0;
    // The frame of the scene as it stands, without a turn (the paused loop's frame).
    virtual void draw() {}
    // -1 when the scene has no object count.
    virtual std::int32_t getObjectCount() const { return -1; }
    // Whether the statistics panel is drawn over the scene's frame (not over the title's).
    virtual bool showsStats() const { return true; }
    // After a new video mode that made a new OpenGL context: the textures of the scene's drawing
    // are made again, the old ones' names meaning nothing in it.
    virtual void reloadTextures() {}
    // After the window's keys toggled full screen: what a menu reads of the keys still held
    // chooses nothing.
    virtual void windowToggled() {}
};
