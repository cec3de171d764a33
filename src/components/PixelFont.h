#pragma once

#include <QFont>
#include <QString>

// A font sized in pixels, as the forms are laid out.
inline QFont PixelFont(const QString &family, int pixels, bool bold = false)
{
    QFont font(family);
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}
