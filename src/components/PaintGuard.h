#pragma once

#include <exception>

// Runs one piece of the skin's drawing. Whatever it throws stays here: the
// widget keeps working and the caller falls back to the plain drawing.
//
//     if (paintGuarded([&] { return paintSkin(...); }))
//         return;
//     base->draw(...);
template <typename Paint>
bool paintGuarded(Paint &&paint) noexcept
{
    try {
        return paint();
    } catch (...) {
        // Only the look is lost: the caller draws the plain way instead.
        return false;
    }
}
