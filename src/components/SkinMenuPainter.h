#pragma once

#include <QColor>
#include <QImage>
#include <QPixmap>
#include <QRect>
#include <QSize>
#include <QString>

class QPainter;

// The skin's menus: a white face with an image column fading into light
// blue, a light-yellow highlight in a navy frame, orange check boxes and
// right-aligned shortcuts; the items of a menu bar keep their size and get a
// gradient highlight. Fixed colours only.

// A menu item is 24 + 50 pixels wider and 5 taller than the platform makes
// it; a menu-bar item keeps its size.
QSize MeasureMenuItem(const QSize &platformSize, bool barItem);

struct MenuItem
{
    QRect rect;
    bool barItem = false;
    bool hasImage = false;
    QPixmap image;
    bool highlighted = false; // selected, or under the mouse
    bool hotLight = false;    // a bar item under the mouse while its menu is closed
    bool checked = false;
    bool enabled = true;
    bool isDefault = false;
    bool separator = false;
    bool subMenu = false;
    QString caption;
    QString shortcut;
    QColor windowColor; // the desktop's window colour
    QColor textColor;
    QColor grayTextColor;
};
// The item, its caption in the painter's font (bold when it is the default item).
void DrawMenuItem(QPainter &painter, const MenuItem &item);

// The grey of a colour's mean channel, lightened and never above 246.
QColor GrayColor(const QColor &color, int lighten);
// Every pixel made GrayColor of itself.
void GrayBitmap(QImage &bitmap, int lighten);
