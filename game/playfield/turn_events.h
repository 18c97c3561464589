#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/media/sound_effect.h"

// What the world's turns ask of the program that runs them, in the order it happened: sound
// effects and music to start, the stages whose best score the play set, and the end of the
// play; and the frame timer's slow-down for the crowd on the field. The world plays, paces and
// ends nothing itself: the program acts on these after the turn.
class TurnEvents {
  public:
    enum class Kind {
        // Sound effect `number` (a SoundEffect).
        Effect,
        // The music data/sounds/<music>, from its start.
        Music,
        // The play set the best score of stage `number`.
        BestStage,
        // The play is over: its last stage is done.
        Quit,
    };
    struct Event {
        Kind kind;
        std::int32_t number;
        std::string music;

        bool operator==(const Event& other) const {
            return kind == other.kind && number == other.number && music == other.music;
        }
    };

    void playEffect(SoundEffect effect) { events.push_back({Kind::Effect, effect, {}}); }
    void playMusic(const std::string& name) { events.push_back({Kind::Music, 0, name}); }
    void noteBestStage(std::int32_t stage) { events.push_back({Kind::BestStage, stage, {}}); }
    void requestQuit() { events.push_back({Kind::Quit, 0, {}}); }
    // The frame timer's slow-down shift (0, 1 or 2); the last one counts.
    void setSlowDown(std::int32_t shift) { slowDownShift = shift; }

    const std::vector<Event>& list() const { return events; }
    // The play asked to end this turn.
    bool hasQuit() const {
        return std::any_of(events.begin(), events.end(),
                           [](const Event& event) { return event.kind == Kind::Quit; });
    }
    // Unset when no pass counted the field since the last clear.
    std::optional<std::int32_t> getSlowDown() const { return slowDownShift; }
    // Forgets everything; the list keeps its room, so that a turn allocates nothing for it.
    void clear() {
        events.clear();
        slowDownShift.reset();
    }

  private:
    std::vector<Event> events;
    std::optional<std::int32_t> slowDownShift;
};
