/*
 * Styles a menu bar and its menus as one QProxyStyle over a Fusion instance. attach() sets the
 * style on the bar and its present menus and filters their events, and the filter takes any menu
 * polished later as their child. Panels and bar items are filled flat in MenuColor. Menu items get
 * an icon-bar gradient, a framed selection, a check mark or icon, and their texts. Scrollers,
 * tear-offs and all other elements fall through to Fusion, and sizeFromContents widens items by
 * the icon bar so that the texts painted after it fit.
 */
#include "components/MenuController.h"

#include <QChildEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QStyleFactory>
#include <QStyleOption>

#include "components/SkinPrimitives.h"

namespace {

constexpr int kTextIndent = 8;

// Splits the text at its first tab. The caption goes on the left with its mnemonic underlined, and
// the rest, such as a shortcut, is right-aligned in the same area; for example, "&Open", a tab,
// then "Ctrl+O".
void drawItemTexts(QPainter *painter, const QStyleOptionMenuItem *o, const QRect &area, const QColor &color)
{
    const qsizetype tab = o->text.indexOf(QLatin1Char('\t'));
    const QString caption = tab < 0 ? o->text : o->text.left(tab);
    painter->setPen(color);
    painter->drawText(area, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextShowMnemonic, caption);
    if (tab >= 0)
        painter->drawText(area, Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine, o->text.mid(tab + 1));
}

} // namespace

MenuController::MenuController(QObject *owner)
    : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion")))
{
    // The owner deletes the style through the parent link, and QProxyStyle owns the Fusion base
    // style.
    setParent(owner);
}

void MenuController::attach(QMenuBar *bar)
{
    take(bar);
    for (QMenu *menu : bar->findChildren<QMenu *>())
        take(menu);
}

void MenuController::take(QWidget *widget)
{
    widget->setStyle(this);
    widget->installEventFilter(this);
}

bool MenuController::eventFilter(QObject *watched, QEvent *event)
{
    // A menu added later takes the look once it is fully made.
    if (event->type() == QEvent::ChildPolished) {
        // The style check keeps a menu from being taken, and its filter installed, twice.
        if (auto *menu = qobject_cast<QMenu *>(static_cast<QChildEvent *>(event)->child());
            menu && menu->style() != this)
            take(menu);
    }
    return QProxyStyle::eventFilter(watched, event);
}

void MenuController::drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                                   const QWidget *widget) const
{
    if (element == PE_PanelMenu || element == PE_PanelMenuBar) {
        painter->fillRect(option->rect, ColorFromBGR(MenuColor));
        return;
    }
    // A drop-down has a frame of its own, which sets it off from what lies under it.
    if (element == PE_FrameMenu) {
        SkinRectangle(*painter, option->rect, ColorFromBGR(Colors::clBtnShadow));
        return;
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

void MenuController::drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                                 const QWidget *widget) const
{
    switch (element) {
    case CE_MenuBarEmptyArea:
        painter->fillRect(option->rect, ColorFromBGR(MenuColor));
        return;
    case CE_MenuBarItem:
        drawBarItem(option, painter);
        return;
    case CE_MenuItem:
        // Scroller and tear-off items, and an option that is not a menu item, go to Fusion.
        if (const auto *o = qstyleoption_cast<const QStyleOptionMenuItem *>(option);
            o && o->menuItemType != QStyleOptionMenuItem::Scroller
            && o->menuItemType != QStyleOptionMenuItem::TearOff) {
            drawMenuItem(option, painter, widget);
            return;
        }
        break;
    default:
        break;
    }
    QProxyStyle::drawControl(element, option, painter, widget);
}

int MenuController::pixelMetric(PixelMetric metric, const QStyleOption *option, const QWidget *widget) const
{
    // Keeps the items one pixel in from the menu's edge, inside the frame that PE_FrameMenu draws
    // around option->rect.
    if (metric == PM_MenuPanelWidth)
        return 1;
    return QProxyStyle::pixelMetric(metric, option, widget);
}

QSize MenuController::sizeFromContents(ContentsType type, const QStyleOption *option, const QSize &size,
                                       const QWidget *widget) const
{
    QSize s = QProxyStyle::sizeFromContents(type, option, size, widget);
    const auto *o = qstyleoption_cast<const QStyleOptionMenuItem *>(option);
    // Separators keep Fusion's size. Other items widen by the icon bar and are at least 22 pixels
    // high, so a height of 18 becomes 22.
    if (type == CT_MenuItem && o && o->menuItemType != QStyleOptionMenuItem::Separator) {
        s.rwidth() += kIconBarWidth;
        s.setHeight(std::max(s.height(), 22));
    }
    return s;
}

void MenuController::drawBarItem(const QStyleOption *option, QPainter *painter) const
{
    const auto *o = qstyleoption_cast<const QStyleOptionMenuItem *>(option);
    if (!o)
        return;
    painter->save();
    painter->fillRect(o->rect, ColorFromBGR(MenuColor));
    if (o->state & State_Selected) {
        const QColor selection = ColorFromBGR(SelectionColor);
        SkinRectangle(*painter, o->rect, ColorFromBGR(SelectionFrameColor), &selection);
    }
    painter->setPen(o->state & State_Enabled ? o->palette.color(QPalette::ButtonText)
                                             : o->palette.color(QPalette::Disabled, QPalette::ButtonText));
    painter->drawText(o->rect, Qt::AlignCenter | Qt::TextSingleLine | Qt::TextShowMnemonic, o->text);
    painter->restore();
}

void MenuController::drawMenuItem(const QStyleOption *option, QPainter *painter, const QWidget *widget) const
{
    // o is not null-checked here because drawControl calls this only after the cast has succeeded.
    const auto *o = qstyleoption_cast<const QStyleOptionMenuItem *>(option);
    const QRect r = o->rect;
    const QRect iconBar(r.left(), r.top(), kIconBarWidth, r.height());
    painter->save();
    painter->fillRect(r, ColorFromBGR(MenuColor));
    // The gradient goes under every item, separators included, so the icon bar runs unbroken down
    // the menu.
    GradientFill(*painter, iconBar, gdLeftToRight, ColorFromBGR(IconBarColorStart), ColorFromBGR(IconBarColorStop));
    if (o->menuItemType == QStyleOptionMenuItem::Separator) {
        const int y = r.top() + r.height() / 2;
        // The line starts half an indent past the icon bar and runs to the item's right edge.
        SkinLine(*painter, iconBar.right() + 1 + kTextIndent / 2, y, r.right(), y, ColorFromBGR(Colors::clBtnShadow));
        painter->restore();
        return;
    }
    const bool enabled = o->state & State_Enabled;
    if ((o->state & State_Selected) && enabled) {
        const QColor selection = ColorFromBGR(SelectionColor);
        SkinRectangle(*painter, r, ColorFromBGR(SelectionFrameColor), &selection);
    }
    // A checked item shows its mark instead of its icon, in a 12-pixel box roughly centred on the
    // bar.
    if (o->checkType != QStyleOptionMenuItem::NotCheckable && o->checked) {
        const QRect mark(iconBar.center().x() - 5, iconBar.center().y() - 6, 12, 12);
        DrawCheckMark(*painter, mark, Qt::black);
    } else if (!o->icon.isNull()) {
        const QPixmap icon = o->icon.pixmap(QSize(16, 16), enabled ? QIcon::Normal : QIcon::Disabled);
        DrawGlyphAndText(*painter, iconBar, icon, QString(), 0, glGlyphLeft, false, true);
    }
    painter->setFont(o->font);
    // The text stops kTextIndent plus 8 pixels short of the right edge, clear of the 12-pixel
    // submenu arrow placed 14 pixels in.
    const QRect textArea = r.adjusted(kIconBarWidth + kTextIndent, 0, -kTextIndent - 8, 0);
    drawItemTexts(painter, o, textArea,
                  enabled ? o->palette.color(QPalette::Text) : o->palette.color(QPalette::Disabled, QPalette::Text));
    if (o->menuItemType == QStyleOptionMenuItem::SubMenu) {
        QStyleOption arrow = *o;
        arrow.rect = QRect(r.right() - 14, r.top(), 12, r.height());
        // The arrow comes from the Fusion base style directly, not through this proxy.
        baseStyle()->drawPrimitive(PE_IndicatorArrowRight, &arrow, painter, widget);
    }
    painter->restore();
}
