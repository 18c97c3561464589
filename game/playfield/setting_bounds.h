#pragma once

#include <cstdint>
#include <string>
#include <vector>

class Rc;

// The range the game accepts for each of its number settings, in one table. The readings below
// keep to it, and every number field of the settings pages carries it as the field's min, max
// and step (a test compares the pages with this table), so that no page saves a value the game
// would refuse at start-up.
struct SettingBounds {
    const char* key;
    // A whole number, read with getInt (a page's step 1); otherwise any real (step "any").
    bool whole;
    double least;
    double most;
};

const std::vector<SettingBounds>& settingBounds();
// The entry of `key`; raises Error for a key the table does not hold.
const SettingBounds& boundsOf(const std::string& key);

// A whole-number setting: getInt, whose ConversionError or OverflowError it raises, and also
// ConversionError for a value below the key's least and OverflowError above its most.
std::int32_t readWholeSetting(const Rc& rc, const std::string& key);

// A real setting, kept in the key's range. A text that is not a number from its first byte to
// its last ("abc", "0.75abc"), or is NaN, is warned about by name and replaced by `fallback`; a
// number outside the range is warned about and replaced by the nearer end. An absent key reads
// as `fallback`, after the reader's own warning.
double readRealSetting(const Rc& rc, const std::string& key, double fallback);
