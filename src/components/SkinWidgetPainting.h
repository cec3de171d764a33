#pragma once

#include <QStyle>

class QPainter;
class QStyleOption;
class QStyleOptionComplex;
class QWidget;
class THookWindowProc;

// Chooses the skin painter for a widget the skin has hooked, by the widget's
// class and the element Qt asks for, and fills the painter's description from
// the widget, the style option and the hook's state. Each returns false when
// the skin has nothing of its own for that element, which base then draws.
namespace SkinWidgetPainting {

bool drawPrimitive(QStyle::PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                   const QWidget *widget, const THookWindowProc &hook);
bool drawControl(QStyle::ControlElement element, const QStyleOption *option, QPainter *painter, const QWidget *widget,
                 const THookWindowProc &hook, const QStyle &base);
bool drawComplexControl(QStyle::ComplexControl control, const QStyleOptionComplex *option, QPainter *painter,
                        const QWidget *widget, const THookWindowProc &hook, const QStyle &base);

// The etched line of a tool-bar separator, for a bar laid out horizontally.
bool drawToolBarSeparator(const QStyleOption *option, QPainter *painter);

// The desktop's scroll-thumb width: the width of a combo box's arrow button.
constexpr int kThumbWidth = 17;

} // namespace SkinWidgetPainting
