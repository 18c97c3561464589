#pragma once

#include <cstdint>
#include <vector>

// The score of one play and a record per scene, summarised in the log when a scene closes.
class Score {
  public:
    Score();
    virtual ~Score() = default;

    virtual void add(std::int32_t points);
    virtual std::int32_t getScore() const { return score; }
    virtual void countEnemy();
    virtual void countDestroyed();
    virtual void countBullet();
    virtual void countRok();
    // Forgets the scenes; the total stays.
    virtual void reset();
    // The total starts again from 0; the scenes keep their records.
    void restartTotal() { score = 0; }
    virtual void nextScene();
    virtual std::int32_t getSceneScore(std::int32_t i) const;
    virtual std::int32_t getDestroyRate(std::int32_t i) const;
    virtual std::int32_t getRokRate(std::int32_t i) const;

    // The current scene, -1 before the first; and the number of scenes recorded.
    std::int32_t getScene() const { return scene; }
    std::int32_t getSceneTotal() const { return static_cast<std::int32_t>(sceneScores.size()); }

  private:
    bool hasScene() const { return scene >= 0; }
    // One more in the current scene's entry of `counts`; nothing before the first scene.
    void countInScene(std::vector<std::int32_t>& counts) const;

    std::int32_t score = 0;
    std::int32_t scene = -1;
    std::vector<std::int32_t> sceneScores;
    std::vector<std::int32_t> enemyCounts;
    std::vector<std::int32_t> destroyedCounts;
    std::vector<std::int32_t> bulletCounts;
    std::vector<std::int32_t> rokCounts;
};
