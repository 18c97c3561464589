#pragma once

// Calls draw(object) for each filled slot of one of the world's slot arrays, in slot order.
template <typename Slots, typename Draw>
void forEachObject(const Slots& slots, Draw draw) {
    for (const auto& object : slots) {
        if (object) {
            draw(*object);
        }
    }
}
