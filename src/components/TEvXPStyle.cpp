#include "components/TEvXPStyle.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSizeGrip>
#include <QStatusBar>
#include <QStyleFactory>
#include <QStyleOption>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>

#include "components/PaintGuard.h"
#include "components/SkinColors.h"
#include "components/SkinControlPainters.h"
#include "components/SkinExemption.h"
#include "components/SkinMenuPainter.h"
#include "components/SkinWidgetPainting.h"
#include "components/TEvGauge.h"
#include "components/THookWindowProc.h"
#include "components/WidgetTag.h"

namespace {

// The divider Qt puts between a tool bar's buttons.
bool isToolBarSeparator(const QWidget *w)
{
    return qobject_cast<const QToolBar *>(w->parentWidget())
           && QLatin1String(w->metaObject()->className()) == QLatin1String("QToolBarSeparator");
}

// The kinds of control the skin draws.
bool skinnedKind(const QWidget *w)
{
    return qobject_cast<const TEvGauge *>(w) || isToolBarSeparator(w) || qobject_cast<const QLineEdit *>(w)
           || qobject_cast<const QAbstractSpinBox *>(w) || qobject_cast<const QTextEdit *>(w)
           || qobject_cast<const QPlainTextEdit *>(w) || qobject_cast<const QComboBox *>(w)
           || qobject_cast<const QAbstractItemView *>(w) || qobject_cast<const QPushButton *>(w)
           || qobject_cast<const QToolButton *>(w) || qobject_cast<const QCheckBox *>(w)
           || qobject_cast<const QRadioButton *>(w) || qobject_cast<const QGroupBox *>(w)
           || qobject_cast<const QProgressBar *>(w) || qobject_cast<const QTabWidget *>(w)
           || qobject_cast<const QTabBar *>(w) || qobject_cast<const QStatusBar *>(w) || qobject_cast<const QMenu *>(w)
           || qobject_cast<const QMenuBar *>(w);
}

// Controls whose child widgets are pieces of the control itself (an edit's
// buttons, a list's viewport and scroll bars); the skin takes those pieces
// with the control or not at all.
bool madeOfPieces(const QWidget *w)
{
    return qobject_cast<const QComboBox *>(w) || qobject_cast<const QAbstractSpinBox *>(w)
           || qobject_cast<const QAbstractItemView *>(w) || qobject_cast<const QTextEdit *>(w)
           || qobject_cast<const QPlainTextEdit *>(w) || qobject_cast<const QTabBar *>(w);
}

// A window of the application's own: not a pop-up, tool tip or splash.
bool isForm(const QWidget *w)
{
    switch (w->windowType()) {
    case Qt::Window:
    case Qt::Dialog:
    case Qt::Sheet:
    case Qt::Tool:
        return true;
    default:
        return false;
    }
}

// Qt's own context menu of an edit (Desfazer, Copiar, Colar...), or a submenu
// of it: only the menus the forms make are owner-drawn. A line edit names its
// menu; a text edit's carries Qt's named standard actions.
bool isStandardEditMenu(const QWidget *widget)
{
    for (auto *menu = qobject_cast<const QMenu *>(widget); menu;
         menu = qobject_cast<const QMenu *>(menu->parentWidget())) {
        if (menu->objectName() == QLatin1String("qt_edit_menu"))
            return true;
        for (const QAction *action : menu->actions()) {
            const QString name = action->objectName();
            if (name == QLatin1String("select-all") || name == QLatin1String("link-copy"))
                return true;
        }
    }
    return false;
}

bool isStatusBarPanel(const QWidget *w)
{
    return qobject_cast<const QStatusBar *>(w->parentWidget())
           && (qobject_cast<const QSizeGrip *>(w) || qobject_cast<const QFrame *>(w));
}

} // namespace

TEvXPStyle::TEvXPStyle(QWidget *owner)
    : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion")))
    , m_owner(owner)
{
    setParent(owner);
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (!isForm(window))
            continue;
        m_windowsAtLoad.insert(window);
        connect(window, &QObject::destroyed, this, [this](QObject *gone) { m_windowsAtLoad.remove(gone); });
    }
    if (qApp)
        qApp->installEventFilter(this);
    InitAllForms();
}

TEvXPStyle::~TEvXPStyle()
{
    m_releasing = true;
    const auto hooks = m_hooks;
    m_hooks.clear();
    for (THookWindowProc *hook : hooks) {
        if (QWidget *widget = hook->FControl())
            release(widget, hook);
        delete hook;
    }
}

void TEvXPStyle::setActive(bool value)
{
    if (value == m_active)
        return;
    m_active = value;
    if (m_active)
        InitAllForms();
}

void TEvXPStyle::ChangeColor(const QString &Id, TColor Color)
{
    SkinColors::shared().change(Id, Color);
}

bool TEvXPStyle::isHooked(const QWidget *widget) const
{
    return m_hooks.contains(widget);
}

const THookWindowProc *TEvXPStyle::hookFor(const QWidget *widget) const
{
    return widget ? m_hooks.value(widget) : nullptr;
}

// ---- which windows and controls ----

void TEvXPStyle::InitAllForms()
{
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (!window->testAttribute(Qt::WA_WState_Polished))
            continue; // taken up when it is first shown
        if (qobject_cast<QMenu *>(window))
            consider(window);
        else if (isForm(window) && windowSkinned(window))
            InitControls(window);
    }
}

void TEvXPStyle::InitControls(QWidget *WinCtl)
{
    if (!m_active || m_releasing)
        return;
    const QObjectList children = WinCtl->children();
    for (QObject *object : children) {
        auto *child = qobject_cast<QWidget *>(object);
        if (!child || child->isWindow())
            continue;
        if (m_skipTag != 0 && tagOf(child) == m_skipTag)
            continue;
        if (!isHooked(child) && mayHook(child, true))
            HookControl(child);
        child->update();
        if (!madeOfPieces(child))
            InitControls(child);
    }
}

bool TEvXPStyle::windowSkinned(const QWidget *window) const
{
    if (m_windowsAtLoad.contains(window))
        return true;
    if (!isForm(window))
        return false;
    // Owned by the application (no parent) or by the owner window itself; a
    // window a screen inside the owner window made for itself is the screen's.
    const QWidget *parent = window->parentWidget();
    return !parent || (m_owner && parent == m_owner->window());
}

bool TEvXPStyle::menuSkinned(const QWidget *menu) const
{
    if ((m_skipTag != 0 && tagOf(menu) == m_skipTag) || isStandardEditMenu(menu))
        return false;
    for (const QWidget *p = menu->parentWidget(); p; p = p->parentWidget()) {
        if (p->isWindow() && !qobject_cast<const QMenu *>(p))
            return windowSkinned(p);
        if (m_skipTag != 0 && tagOf(p) == m_skipTag)
            return false;
    }
    return true;
}

bool TEvXPStyle::mayHook(const QWidget *widget, bool anyWindow) const
{
    if (!m_active || m_releasing || !skinnedKind(widget) || isExemptFromSkin(widget) || isHooked(widget))
        return false;
    // A widget with a style or a style sheet of its own keeps that look.
    if (widget->testAttribute(Qt::WA_SetStyle) || !widget->styleSheet().isEmpty())
        return false;
    if (qobject_cast<const QMenu *>(widget))
        return menuSkinned(widget);
    // A tab widget's tabs go with the tab widget.
    if (qobject_cast<const QTabBar *>(widget) && qobject_cast<const QTabWidget *>(widget->parentWidget()))
        return false;
    for (const QWidget *p = widget; p; p = p->parentWidget()) {
        if (p->isWindow())
            return anyWindow || windowSkinned(p);
        if (m_skipTag != 0 && tagOf(p) == m_skipTag)
            return false;
        if (p != widget && madeOfPieces(p))
            return false;
    }
    return false;
}

void TEvXPStyle::consider(QWidget *widget)
{
    if (mayHook(widget)) {
        HookControl(widget);
        return;
    }
    // A panel added to a status bar the skin already draws.
    if (!isHooked(widget) && isStatusBarPanel(widget) && isHooked(widget->parentWidget()))
        attach(widget, true);
}

// ---- hooking ----

void TEvXPStyle::HookControl(QWidget *control)
{
    attach(control, false);
    THookWindowProc *hook = m_hooks.value(control);
    if (!hook)
        return;
    if (auto *tree = qobject_cast<QTreeView *>(control))
        attach(tree->header(), true);
    if (auto *grid = qobject_cast<QTableView *>(control)) {
        attach(grid->horizontalHeader(), true);
        attach(grid->verticalHeader(), true);
        for (auto *button : grid->findChildren<QAbstractButton *>(QString(), Qt::FindDirectChildrenOnly))
            if (QLatin1String(button->metaObject()->className()) == QLatin1String("QTableCornerButton"))
                attach(button, true);
    }
    if (auto *pages = qobject_cast<QTabWidget *>(control)) {
        if (auto *tabs = pages->findChild<QTabBar *>(QString(), Qt::FindDirectChildrenOnly))
            attach(tabs, true);
        // The pages take the page-control colour, as the controls on them do.
        QPalette palette = pages->palette();
        palette.setColor(QPalette::Window, SkinColors::shared().clPageControlFace);
        hook->replacePalette(palette);
    }
    if (auto *bar = qobject_cast<QStatusBar *>(control)) {
        for (auto *child : bar->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
            if (isStatusBarPanel(child))
                attach(child, true);
    }
    if (qobject_cast<QProgressBar *>(control)) {
        hook->barColor = SkinColors::shared().clProgressBar;
        hook->barBackground = SkinColors::shared().clProgressBackground;
    }
}

void TEvXPStyle::attach(QWidget *widget, bool part)
{
    if (!widget || isHooked(widget) || (widget->testAttribute(Qt::WA_SetStyle) && widget->style() != this))
        return;
    auto *hook = new THookWindowProc(widget, this, part);
    m_hooks.insert(widget, hook);
    connect(widget, &QObject::destroyed, this, &TEvXPStyle::forget);
    widget->setStyle(this);
    widget->update();
}

void TEvXPStyle::forget(QObject *widget)
{
    delete m_hooks.take(widget);
}

void TEvXPStyle::release(QWidget *widget, THookWindowProc *hook)
{
    disconnect(widget, &QObject::destroyed, this, &TEvXPStyle::forget);
    widget->removeEventFilter(hook);
    hook->restorePalette();
    if (widget->style() == this)
        widget->setStyle(nullptr);
    widget->update();
}

bool TEvXPStyle::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if ((type == QEvent::Polish || type == QEvent::Show) && !m_releasing && watched->isWidgetType()) {
        try {
            consider(static_cast<QWidget *>(watched));
        } catch (...) {
            // Skinning is a look: a failure leaves the widget with its own.
        }
    }
    return QProxyStyle::eventFilter(watched, event);
}

// ---- drawing ----

void TEvXPStyle::drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                               const QWidget *widget) const
{
    // A tool-bar separator names its tool bar when it paints, not itself; it
    // paints through the skin only when the skin took it.
    if (element == PE_IndicatorToolBarSeparator && qobject_cast<const QToolBar *>(widget)) {
        if (paintGuarded([&] { return SkinWidgetPainting::drawToolBarSeparator(option, painter); }))
            return;
    }
    if (const THookWindowProc *hook = hookFor(widget)) {
        if (paintGuarded([&] { return SkinWidgetPainting::drawPrimitive(element, option, painter, widget, *hook); }))
            return;
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

void TEvXPStyle::drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                             const QWidget *widget) const
{
    if (const THookWindowProc *hook = hookFor(widget)) {
        if (paintGuarded(
                [&] { return SkinWidgetPainting::drawControl(element, option, painter, widget, *hook, *baseStyle()); }))
            return;
    }
    QProxyStyle::drawControl(element, option, painter, widget);
}

void TEvXPStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex *option, QPainter *painter,
                                    const QWidget *widget) const
{
    if (const THookWindowProc *hook = hookFor(widget)) {
        if (paintGuarded([&] {
                return SkinWidgetPainting::drawComplexControl(control, option, painter, widget, *hook, *baseStyle());
            }))
            return;
    }
    QProxyStyle::drawComplexControl(control, option, painter, widget);
}

QSize TEvXPStyle::sizeFromContents(ContentsType type, const QStyleOption *option, const QSize &size,
                                   const QWidget *widget) const
{
    const QSize platform = QProxyStyle::sizeFromContents(type, option, size, widget);
    if (type == CT_MenuItem && hookFor(widget) && qobject_cast<const QMenu *>(widget))
        return MeasureMenuItem(platform, false);
    // The caption of a bar item stands 6 pixels in from each side, where the
    // desktop the skin was drawn for left more room than Fusion does.
    if (type == CT_MenuBarItem && hookFor(widget) && qobject_cast<const QMenuBar *>(widget))
        return MeasureMenuItem(platform, true) + QSize(8, 0);
    return platform;
}

QRect TEvXPStyle::subControlRect(ComplexControl control, const QStyleOptionComplex *option, SubControl subControl,
                                 const QWidget *widget) const
{
    if (control == CC_ComboBox && hookFor(widget)) {
        const QRect arrow = ComboArrowRect(option->rect, SkinWidgetPainting::kThumbWidth);
        switch (subControl) {
        case SC_ComboBoxArrow:
            return arrow;
        case SC_ComboBoxEditField:
            return QRect(option->rect.left() + 3, option->rect.top() + 3, arrow.left() - 1 - (option->rect.left() + 3),
                         option->rect.height() - 6);
        case SC_ComboBoxFrame:
            return option->rect;
        default:
            break;
        }
    }
    return QProxyStyle::subControlRect(control, option, subControl, widget);
}

int TEvXPStyle::styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                          QStyleHintReturn *returnData) const
{
    // A combo's list drops below the combo, as the desktop's does, rather
    // than opening over it with the current item under the mouse.
    if (hint == SH_ComboBox_Popup && qobject_cast<const QComboBox *>(widget) && hookFor(widget))
        return 0;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}
