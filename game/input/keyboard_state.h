#pragma once

#include <cstdint>
#include <string>

// The keyboard as the platform keeps it, refreshed by the application's event poll.
class KeyboardState {
  public:
    virtual ~KeyboardState() = default;
    // The key with this symbol value is held.
    virtual bool isKeyDown(std::int32_t key) const = 0;
    // The platform's name of the key.
    virtual std::string getKeyName(std::int32_t key) const = 0;
};
