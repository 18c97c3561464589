/*
 * Keeps the best scores in a table in memory that is filled from the file once, at construction.
 * Getters and offers build a key from the difficulty; read() turns a missing or damaged entry into
 * 0, and offer() compares against that, sets score and date together and saves. Saving writes the
 * whole table back, which is how the scores of other difficulties survive.
 */
#include "game/playfield/best_scores.h"

#include <fcntl.h>
#include <unistd.h>

#include <ctime>

#include "common/decimal.h"
#include "common/errors.h"
#include "common/file_util.h"
#include "common/log.h"

namespace {

const char* const header =
    "# Best scores of vantle, per difficulty (easy, normal, hard, lunatic, rankN): the best\n"
    "# total of a whole play and the best of each stage, with their dates. Written by the game.\n";

// replaceFileAtomically keeps an existing file whole; a missing one is made empty first, so
// that a failure in between leaves at worst an empty file, which reads as no scores.
void writeWhole(const std::string& name, const std::string& content) {
    if (::access(name.c_str(), F_OK) != 0) {
        // O_EXCL makes this fail if the file has appeared since the check; a failed open is passed
        // over and the replacement is tried regardless.
        const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
        if (fd >= 0) {
            ::close(fd);
        }
    }
    replaceFileAtomically(name, content);
}

}  // namespace

std::string todayText() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[16];
    std::strftime(text, sizeof text, "%Y-%m-%d", &local);
    return text;
}

BestScores::BestScores(std::string fileName, std::string difficulty, bool writable)
    : path(std::move(fileName)), difficulty(std::move(difficulty)), writable(writable) {
    std::string content;
    if (readWholeFile(path, content)) {
        table.loadText(path, content);
    }
}

std::int32_t BestScores::getTotal() const {
    return read(difficulty + "Total");
}

std::int32_t BestScores::getStage(std::int32_t stage) const {
    return read(difficulty + "Stage" + toDecimal(stage));
}

bool BestScores::offerTotal(std::int32_t score) {
    return offer(difficulty + "Total", score);
}

bool BestScores::offerStage(std::int32_t stage, std::int32_t score) {
    return offer(difficulty + "Stage" + toDecimal(stage), score);
}

std::int32_t BestScores::read(const std::string& key) const {
    if (!table.has(key)) {
        return 0;
    }
    try {
        return table.getInt(key);
    } catch (const Error&) {
        return 0;  // a damaged number is no best
    }
}

bool BestScores::offer(const std::string& key, std::int32_t score) {
    // A tie is no new best: with 5000 stored, 5000 is refused and 5200 is kept. With nothing
    // stored, the score must be above 0.
    if (score <= read(key)) {
        return false;
    }
    table.set(key, toDecimal(score));
    table.set(key + "Date", todayText());
    // With read-only scores the table still takes the new best and the caller still gets true;
    // only the file is left alone.
    save();
    return true;
}

void BestScores::save() const {
    if (!writable) {
        return;
    }
    std::string content = header;
    for (const std::string& key : table.keys()) {
        if (table.has(key)) {
            content += key + " " + table.get(key) + "\n";
        }
    }
    try {
        writeWhole(path, content);
    } catch (const Error& error) {
        // The table keeps the new best after a failed write, so the next accepted offer tries to
        // write it again.
        logWarn("cannot save best scores: " + std::string(error.what()));
    }
}
