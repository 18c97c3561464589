#include "game/app/kept_settings.h"

#include <exception>

#include "common/game_rc.h"
#include "common/log.h"

std::string keepSettings(Rc& settings, const KeptValues& values, const std::string& what,
                         const std::string& file) {
    if (values.empty()) {
        return "";
    }
    for (const auto& [key, value] : values) {
        settings.set(key, value);
    }
    try {
        // The player's file alone, so that nothing of the shipped settings is copied into it.
        Rc own;
        own.loadFile(file);
        for (const auto& [key, value] : values) {
            own.set(key, value);
        }
        own.save(file);
    } catch (const std::exception& error) {
        std::string reason = error.what();
        logWarn("cannot keep " + what + ": " + reason);
        return reason;
    }
    return "";
}
