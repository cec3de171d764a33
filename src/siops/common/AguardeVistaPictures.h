#pragma once

#include <QPixmap>

// The pictures of the wait window, drawn on the spot: a glossy green band
// for its background and a clock face circled by a blue arrow.
class AguardeVistaPictures
{
public:
    static QPixmap background(const QSize &size);
    static QPixmap clock(int side);
};
