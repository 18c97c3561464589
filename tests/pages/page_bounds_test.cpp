// Every number field of the shipped resource pages carries the range the game itself keeps its
// key to (game/playfield/setting_bounds.h), so that no page saves a value the game would refuse
// when it starts.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "game/playfield/setting_bounds.h"
#include "tests/pages/page_form.h"
#include "tests/support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

TEST(PageBounds, EveryNumberFieldCarriesTheGamesRangeForItsKey) {
    std::size_t checked = 0;
    for (const char* folder : {"save", "data"}) {
        for (const auto& entry : fs::directory_iterator(fs::path(VANTLE_SOURCE_DIR) / folder)) {
            const std::string name = entry.path().filename().string();
            if (name.size() < 8 || name.compare(name.size() - 8, 8, ".rc.html") != 0) {
                continue;
            }
            const PageForm form = readPageForm(TempDir::read(entry.path().string()));
            for (const auto& [field, number] : form.numbers) {
                const std::string key = field.substr(4);
                SCOPED_TRACE(entry.path().string() + " " + key);
                const SettingBounds* bounds = nullptr;
                for (const SettingBounds& each : settingBounds()) {
                    bounds = key == each.key ? &each : bounds;
                }
                ASSERT_NE(bounds, nullptr) << "the game has no range for it";
                EXPECT_EQ(number.step, bounds->whole ? "1" : "any");
                ASSERT_FALSE(number.min.empty());
                ASSERT_FALSE(number.max.empty());
                EXPECT_EQ(std::stod(number.min), bounds->least);
                EXPECT_EQ(std::stod(number.max), bounds->most);
                ++checked;
            }
        }
    }
    EXPECT_GT(checked, 0u) << "no number field found";
}

}  // namespace
