#include "game/app/replay_archive.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <regex>
#include <thread>

#include "common/decimal.h"
#include "common/errors.h"
#include "game/app/recording.h"

namespace {

const char* const kExtension = ".rpl";

// The local time to the millisecond, so that names sort in the order of the plays.
std::string stampNow() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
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

void writeFile(const std::string& name, const std::string& content) {
    std::ofstream out(name, std::ios::binary | std::ios::trunc);
    out << content;
    out.close();
    if (!out)
        throw Error("cannot write replay '" + name + "'");
}

}  // namespace

std::string ReplayArchive::save(const Recording& recording, const std::string& difficulty,
                                const std::vector<std::int32_t>& bestStages) const {
    std::error_code ignored;
    std::filesystem::create_directories(folder_, ignored);
    const std::string text = recording.toText();
    std::string name = folder_ + "/" + difficulty + "-" + stampNow() + kExtension;
    // Two plays within one millisecond: the later one waits for the next.
    while (std::filesystem::exists(name)) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        name = folder_ + "/" + difficulty + "-" + stampNow() + kExtension;
    }
    writeFile(name, text);
    for (const std::int32_t stage : bestStages)
        writeFile(folder_ + "/" + difficulty + "-stage" + toDecimal(stage) + "-best" + kExtension,
                  text);
    removeOldPlays(difficulty);
    return name;
}

void ReplayArchive::removeOldPlays(const std::string& difficulty) const {
    const std::regex play(difficulty + "-[0-9]{8}-[0-9]{6}-[0-9]{3}\\" + kExtension);
    std::vector<std::filesystem::path> plays;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder_, error)) {
        if (std::regex_match(entry.path().filename().string(), play))
            plays.push_back(entry.path());
    }
    if (plays.size() <= keptPlays)
        return;
    std::sort(plays.begin(), plays.end());
    for (std::size_t i = 0; i + keptPlays < plays.size(); ++i)
        std::filesystem::remove(plays[i], error);
}
