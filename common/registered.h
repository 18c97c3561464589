#pragma once

#include "common/errors.h"

// The one object of type T that the program has registered as current, for code far from
// its owner. The owner registers it and takes it back out before the object goes.
template <typename T>
class Registered {
  public:
    // The current object; raises Error(`missing`) when none is registered.
    static T& get(const char* missing) {
        if (current == nullptr) {
            throw Error(missing);
        }
        return *current;
    }
    // The current object or null.
    static T* find() { return current; }
    static void set(T& object) { current = &object; }
    // Puts `replacement` in the place of `object` when that is still the current one.
    static void clear(const T& object, T* replacement = nullptr) {
        if (current == &object) {
            current = replacement;
        }
    }

  private:
    static inline T* current = nullptr;
};
