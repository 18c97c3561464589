#pragma once

#include <cstdint>

class PadInput;
struct PlaySettings;

// What the world needs of the program that runs it: the pad it reads, the play's settings, the
// frame timer's slow-down, a quit request, the play's rank and whether it is a replay, and a note
// of each stage whose best score the play set. The application implements it and
// registers itself as the one host; the world knows nothing else of the application.
class PlayHost {
  public:
    // The pad the world reads this turn.
    virtual PadInput& getPad() = 0;
    // The settings the play follows, read once at start-up (or taken from the replay).
    virtual const PlaySettings& getPlaySettings() const = 0;
    // The timer's slow-down for this turn's object count (0, 1 or 2).
    virtual void setSlowDown(std::int32_t shift) = 0;
    // Asks for the main loop to end at the end of this turn.
    virtual void requestQuit() = 0;
    virtual double getRank() const = 0;
    // True while a recording plays back: no best score is kept.
    virtual bool isReplay() const = 0;
    // The play set the best score of this stage.
    virtual void noteBestStage(std::int32_t stage) = 0;

  protected:
    // Not destroyed through this interface.
    ~PlayHost() = default;
};

// The registered host (Registered<PlayHost>); raises Error before one is registered.
PlayHost& getPlayHost();
