/*
 * Keeps a finished play on disk: one time-stamped file, the same text again as the best file of
 * each stage passed in, then a clean-up of the difficulty's oldest stamped files. The stamp ties
 * the steps together, as it names the file, fills in the summary's time and, being of fixed width
 * with the largest unit first, makes an order by name an order by time. The clean-up runs last, so
 * a failed write raises before an old play is removed.
 */
#include "game/app/replay_archive.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <thread>

#include "common/decimal.h"
#include "common/errors.h"
#include "game/app/recording.h"

namespace {

const char* const extension = ".rpl";
// A stamp's date and time, without its milliseconds: "YYYYMMDD-HHMMSS".
constexpr std::size_t playedAtLength = 15;

// The local time to the millisecond, so that names sort in the order of the plays.
std::string stampNow() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    // Only the part below a second: 1700000000123 gives 123. The "%03d" below pads it, so 7
    // becomes "007" and every stamp has the same length.
    const auto millis =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() %
        1000;
    std::tm local{};
    localtime_r(&seconds, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    char withMillis[40];
    std::snprintf(withMillis, sizeof withMillis, "%s-%03d", text, static_cast<int>(millis));
    return withMillis;
}

// "<difficulty>-YYYYMMDD-HHMMSS-mmm.rpl": a play's file, not a stage best's.
bool isPlayFile(const std::string& name, const std::string& difficulty) {
    const std::string stamp = "########-######-###";  // # stands for a digit
    const std::string prefix = difficulty + "-";
    // The length is compared first, which keeps the indexing below in range. For "easy" it must be
    // 5 + 19 + 4 = 28; "easy-stage3-best.rpl" has 20 and is refused, so stage bests are not
    // removed with the old plays.
    if (name.size() != prefix.size() + stamp.size() + std::strlen(extension) ||
        name.compare(0, prefix.size(), prefix) != 0 ||
        name.compare(prefix.size() + stamp.size(), std::string::npos, extension) != 0) {
        return false;
    }
    for (std::size_t i = 0; i < stamp.size(); ++i) {
        const char c = name[prefix.size() + i];
        if (stamp[i] == '#' ? !std::isdigit(static_cast<unsigned char>(c)) : c != stamp[i]) {
            return false;
        }
    }
    return true;
}

void writeFile(const std::string& name, const std::string& content) {
    std::ofstream out(name, std::ios::binary | std::ios::trunc);
    out << content;
    // Closed before the test, because buffered bytes may fail only when they are flushed. A file
    // that could not be opened fails the same test.
    out.close();
    if (!out) {
        throw Error("cannot write replay '" + name + "'");
    }
}

}  // namespace

std::string ReplayArchive::save(const Recording& recording, const std::string& difficulty,
                                const std::vector<std::int32_t>& bestStages) const {
    // The error may be dropped: without the folder, writeFile fails and raises.
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    const std::string prefix = folder + "/" + difficulty + "-";
    std::string stamp = stampNow();
    // Two plays within one millisecond: the later one waits for the next.
    while (std::filesystem::exists(prefix + stamp + extension)) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        stamp = stampNow();
    }
    std::string name = prefix + stamp + extension;
    std::string text;
    if (recording.summary) {
        Recording kept = recording;
        // Changes a copy, as the recording is const. "20260131-235959-123" is cut to
        // "20260131-235959".
        kept.summary->playedAt = stamp.substr(0, playedAtLength);
        text = kept.toText();
    } else {
        text = recording.toText();
    }
    writeFile(name, text);
    for (const std::int32_t stage : bestStages) {
        writeFile(folder + "/" + difficulty + "-stage" + toDecimal(stage) + "-best" + extension,
                  text);
    }
    removeOldPlays(difficulty);
    return name;
}

void ReplayArchive::removeOldPlays(const std::string& difficulty) const {
    std::vector<std::filesystem::path> plays;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (isPlayFile(entry.path().filename().string(), difficulty)) {
            plays.push_back(entry.path());
        }
    }
    if (plays.size() <= keptPlays) {
        return;
    }
    std::sort(plays.begin(), plays.end());
    // With 23 plays and 20 kept, i runs over 0, 1 and 2, the oldest three. The paths differ only
    // in their stamps, so the sort put those first.
    for (std::size_t i = 0; i + keptPlays < plays.size(); ++i) {
        std::filesystem::remove(plays[i], error);
    }
}
