/*
 * Turns Qt style drawing requests into calls to the skin's painters. The three public entry points
 * switch on the element or control and pass it to one helper per kind of widget. Each helper
 * checks the option's type and the widget's class and returns false when the pair is not one it
 * handles. Otherwise it fills the painter's description struct from the option, the widget's
 * palette and the hook's mouse and press state, then draws inside a PainterState. A true result
 * means the element is handled, which in a few cases means deliberately drawing nothing; colours
 * are read from the shared SkinColors table at each call.
 */
#include "components/SkinWidgetPainting.h"

#include <algorithm>

#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSizeGrip>
#include <QStatusBar>
#include <QStyleOption>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>

#include "components/SkinBarPainters.h"
#include "components/SkinControlPainters.h"
#include "components/SkinMenuPainter.h"
#include "components/SkinPrimitives.h"
#include "components/TEvGauge.h"
#include "components/THookWindowProc.h"

namespace SkinWidgetPainting {

namespace {

// The single colour table passed to every painter, fetched on each call rather than cached, so its
// current values are used at the moment of drawing.
const SkinColors &colors()
{
    return SkinColors::shared();
}

// The palette's Window colour, which the helpers pass as a control's own face or background
// colour.
QColor windowOf(const QWidget *widget)
{
    return widget->palette().color(QPalette::Window);
}

// The colour behind a control: its parent's.
QColor parentColor(const QWidget *widget)
{
    // A widget without a parent falls back to its own window colour.
    return windowOf(widget->parentWidget() ? widget->parentWidget() : widget);
}

// A null icon yields a null pixmap, which callers test with isNull() to choose a glyph position;
// disabled controls get the icon's Disabled mode.
QPixmap iconPixmap(const QIcon &icon, const QSize &size, bool enabled)
{
    if (icon.isNull())
        return QPixmap();
    return icon.pixmap(size, enabled ? QIcon::Normal : QIcon::Disabled);
}

// Scope guard for painter state: everything a helper changes (hint, pen, font) is undone when the
// guard goes out of scope.
class PainterState
{
public:
    explicit PainterState(QPainter *painter)
        : m_painter(painter)
    {
        // Saving before changing the hint lets restore() also undo the pen and font that the
        // helpers set afterwards.
        m_painter->save();
        // The skin's pixel rules draw nothing antialiased.
        m_painter->setRenderHint(QPainter::Antialiasing, false);
    }
    ~PainterState() { m_painter->restore(); }

private:
    QPainter *m_painter;
};

// ---- common controls ----

bool lineEditPanel(const QStyleOption *option, QPainter *painter, const QWidget *widget)
{
    // Frameless edits (lineWidth 0) and calls without a widget are declined.
    const auto *frame = qstyleoption_cast<const QStyleOptionFrame *>(option);
    if (!frame || frame->lineWidth <= 0 || !widget)
        return false;
    PainterState keep(painter);
    const QColor base = frame->palette.color(QPalette::Base);
    // The base colour goes down first so that the border drawn next sits on top of it.
    painter->fillRect(frame->rect, base);
    PaintEditBorder(*painter, colors(), frame->rect, base);
    return true;
}

// PaintCheckBox gets the whole widget rectangle and the side the box goes on (right for
// right-to-left), and lays out the box itself.
bool checkIndicator(const QStyleOption *option, QPainter *painter, const QWidget *widget, const THookWindowProc &hook)
{
    if (!qobject_cast<const QCheckBox *>(widget))
        return false;
    CheckBox box;
    box.color = windowOf(widget);
    box.boxRight = option->direction == Qt::RightToLeft;
    // Hover, press and enabled state come from the hook, not from the option.
    box.state = hook.state();
    // NoChange is tested before On, so a partially checked tri-state box is drawn grayed even if
    // On is also set.
    box.checkState = (option->state & QStyle::State_NoChange) ? csGrayed
                     : (option->state & QStyle::State_On)     ? csChecked
                                                              : csUnchecked;
    PainterState keep(painter);
    PaintCheckBox(*painter, colors(), widget->rect(), box);
    return true;
}

// The check box of an item in a list: the check-box painter's square, at rest.
bool itemCheckIndicator(const QStyleOption *option, QPainter *painter, const QWidget *widget)
{
    // Only enabled is set in the state, so the square never shows hover or press.
    if (!qobject_cast<const QAbstractItemView *>(widget))
        return false;
    ControlState state;
    state.enabled = option->state & QStyle::State_Enabled;
    const int checkState = (option->state & QStyle::State_NoChange) ? csGrayed
                           : (option->state & QStyle::State_On)     ? csChecked
                                                                    : csUnchecked;
    // Fixed 13 by 13 square centred in the cell: for a cell spanning 0 to 19 the centre is 9 and
    // the square spans 3 to 15.
    QRect square(0, 0, 13, 13);
    square.moveCenter(option->rect.center());
    PainterState keep(painter);
    PaintCheckSquare(*painter, colors(), square, state, checkState);
    return true;
}

// Only the hook's mouse-over flag and the checked state are passed; PaintRadioButton takes no
// colour table.
bool radioIndicator(const QStyleOption *option, QPainter *painter, const QWidget *widget, const THookWindowProc &hook)
{
    if (!qobject_cast<const QRadioButton *>(widget))
        return false;
    RadioButton radio;
    radio.color = windowOf(widget);
    radio.buttonRight = option->direction == Qt::RightToLeft;
    radio.mouseOver = hook.FMouseOver;
    radio.checked = option->state & QStyle::State_On;
    PainterState keep(painter);
    PaintRadioButton(*painter, widget->rect(), radio);
    return true;
}

// Declined unless both the widget is a QPushButton and the option is a button option.
bool pushButton(const QStyleOption *option, QPainter *painter, const QWidget *widget, const THookWindowProc &hook)
{
    const auto *button = qobject_cast<const QPushButton *>(widget);
    const auto *o = qstyleoption_cast<const QStyleOptionButton *>(option);
    if (!button || !o)
        return false;
    PushButton b;
    b.parentColor = parentColor(widget);
    b.caption = o->text;
    b.textColor = o->palette.color(QPalette::ButtonText);
    b.state = hook.state();
    b.focused = o->state & QStyle::State_HasFocus;
    b.isDefault = button->isDefault();
    // True when focus sits on any push button, this one or another.
    b.activeIsButton = qobject_cast<QPushButton *>(QApplication::focusWidget()) != nullptr;
    if (!o->icon.isNull()) {
        b.withGlyph = true;
        // The glyph follows the hook's enabled flag, so a disabled button shows the icon's
        // Disabled mode.
        b.glyph = iconPixmap(o->icon, o->iconSize, b.state.enabled);
    }
    PainterState keep(painter);
    painter->setFont(widget->font());
    PaintButton(*painter, colors(), o->rect, b);
    return true;
}

bool toolButton(const QStyleOptionComplex *option, QPainter *painter, const QWidget *widget,
                const THookWindowProc &hook)
{
    const auto *o = qstyleoption_cast<const QStyleOptionToolButton *>(option);
    if (!o || !qobject_cast<const QToolButton *>(widget))
        return false;
    const ControlState state = hook.state();
    // The left button counts as down if either the hook recorded it or the live global mouse state
    // reports it.
    const bool leftNow = hook.FLButtonDown || (QGuiApplication::mouseButtons() & Qt::LeftButton);
    // An icon-only button whose icon is null still shows its text instead of nothing.
    const bool showText = o->toolButtonStyle != Qt::ToolButtonIconOnly || o->icon.isNull();
    const bool showGlyph = o->toolButtonStyle != Qt::ToolButtonTextOnly;
    const QPixmap glyph = showGlyph ? iconPixmap(o->icon, o->iconSize, state.enabled) : QPixmap();
    const QString text = showText ? o->text : QString();
    PainterState keep(painter);
    painter->setFont(widget->font());
    painter->setPen(o->palette.color(QPalette::ButtonText));

    // Buttons whose parent is a tool bar use the tool-bar painter with the bar's colour; all
    // others are drawn as a standalone button face.
    if (const auto *bar = qobject_cast<const QToolBar *>(widget->parentWidget())) {
        ToolButton t;
        t.barColor = windowOf(bar);
        t.barFlat = o->state & QStyle::State_AutoRaise;
        // Every style except text-under-icon counts as the side-by-side list layout.
        t.listLayout = o->toolButtonStyle != Qt::ToolButtonTextUnderIcon;
        t.text = text;
        t.glyph = glyph;
        t.state = state;
        t.down = o->state & QStyle::State_On;
        t.dropDown = o->features & QStyleOptionToolButton::MenuButtonPopup;
        t.leftButtonNow = leftNow;
        PaintToolButton(*painter, colors(), o->rect, t);
        return true;
    }
    ButtonFace face;
    face.rect = o->rect;
    face.text = text;
    face.glyph = glyph;
    // Text-under-icon puts the glyph on top; every other style puts it on the left.
    face.layout = o->toolButtonStyle == Qt::ToolButtonTextUnderIcon ? glGlyphTop : glGlyphLeft;
    face.color = parentColor(widget);
    face.dropDown = o->features & QStyleOptionToolButton::MenuButtonPopup;
    face.flat = o->state & QStyle::State_AutoRaise;
    face.enabled = state.enabled;
    face.down = o->state & QStyle::State_On;
    // Pressed either while hovered with the left button down, or whenever the hook's pressed flag
    // is set.
    face.pressed = (hook.FMouseOver && leftNow) || hook.FPressed;
    face.hot = hook.FMouseOver;
    DrawButtonFace(*painter, colors(), face);
    return true;
}

// Declined unless the option is a combo box option and the widget a QComboBox.
bool comboBox(const QStyleOptionComplex *option, QPainter *painter, const QWidget *widget, const THookWindowProc &hook)
{
    const auto *o = qstyleoption_cast<const QStyleOptionComboBox *>(option);
    if (!o || !qobject_cast<const QComboBox *>(widget))
        return false;
    const QColor base = o->palette.color(QPalette::Base);
    ComboBox combo;
    combo.color = base;
    combo.state = hook.state();
    combo.dropDownList = !o->editable;
    combo.buttonWidth = kThumbWidth;
    PainterState keep(painter);
    // The base colour fills only the area 2 pixels in from each edge; the outer ring is left to
    // PaintComboBox.
    painter->fillRect(o->rect.adjusted(2, 2, -2, -2), base);
    PaintComboBox(*painter, colors(), o->rect, combo);
    return true;
}

// The field and border are drawn by the skin, but the button area's position comes from the base
// style.
bool spinBox(const QStyleOptionComplex *option, QPainter *painter, const QWidget *widget, const THookWindowProc &hook,
             const QStyle &base)
{
    const auto *o = qstyleoption_cast<const QStyleOptionSpinBox *>(option);
    if (!o || !qobject_cast<const QAbstractSpinBox *>(widget))
        return false;
    PainterState keep(painter);
    const QColor face = o->palette.color(QPalette::Base);
    painter->fillRect(o->rect.adjusted(2, 2, -2, -2), face);
    if (o->frame)
        PaintEditBorder(*painter, colors(), o->rect, face);
    // With no buttons only the field and the optional border are drawn.
    if (o->buttonSymbols == QAbstractSpinBox::NoButtons)
        return true;
    // The union of the base style's up and down areas, so the skin's up-down control covers
    // exactly where the base style places them.
    const QRect buttons = base.subControlRect(QStyle::CC_SpinBox, o, QStyle::SC_SpinBoxUp, widget)
                              .united(base.subControlRect(QStyle::CC_SpinBox, o, QStyle::SC_SpinBoxDown, widget));
    UpDown upDown;
    upDown.internal = true;
    upDown.state = hook.state();
    // The cursor becomes relative to the button area: with buttons at (80, 2) a cursor at (85, 10)
    // becomes (5, 8).
    upDown.state.cursor -= buttons.topLeft();
    PaintUpDown(*painter, colors(), buttons, upDown);
    return true;
}

// Checkable group boxes are declined, as are non-group-box widgets.
bool groupBox(const QStyleOptionComplex *option, QPainter *painter, const QWidget *widget)
{
    const auto *o = qstyleoption_cast<const QStyleOptionGroupBox *>(option);
    const auto *group = qobject_cast<const QGroupBox *>(widget);
    if (!o || !group || group->isCheckable())
        return false;
    GroupBox g;
    g.caption = o->text;
    g.color = windowOf(widget);
    g.textColor = o->palette.color(QPalette::WindowText);
    // parentFont is true when the widget's font was never set explicitly, i.e. it is inherited.
    g.parentFont = !widget->testAttribute(Qt::WA_SetFont);
    PainterState keep(painter);
    painter->setFont(widget->font());
    PaintGroupBox(*painter, colors(), o->rect, g);
    return true;
}

// ---- lists, grids and their headers ----

bool isStatusBarPart(const QWidget *widget, const THookWindowProc &hook)
{
    // True when the hook marks the widget as a part and its parent is a status bar.
    return hook.isPart() && widget && qobject_cast<const QStatusBar *>(widget->parentWidget());
}

bool shapedFrame(const QStyleOption *option, QPainter *painter, const QWidget *widget, const THookWindowProc &hook)
{
    if (isStatusBarPart(widget, hook))
        return true; // the status bar draws its panels' edges itself
    const auto *o = qstyleoption_cast<const QStyleOptionFrame *>(option);
    const auto *area = qobject_cast<const QAbstractScrollArea *>(widget);
    if (!o || !area)
        return false;
    PainterState keep(painter);
    // NoFrame skips the edit border, but a tree's header frame is still drawn below.
    if (o->frameShape != QFrame::NoFrame)
        PaintEditBorder(*painter, colors(), o->rect, o->palette.color(QPalette::Base));
    // The header frame is placed at the header's geometry, i.e. in the tree view's own
    // coordinates.
    if (const auto *tree = qobject_cast<const QTreeView *>(widget); tree && !tree->isHeaderHidden())
        PaintListViewHeaderFrame(*painter, colors(), tree->header()->geometry());
    return true;
}

// Right is tested before centre, so a flag holding both maps to right; left, justify and anything
// else map to left.
int alignmentOf(Qt::Alignment alignment)
{
    if (alignment & Qt::AlignRight)
        return haRight;
    if (alignment & Qt::AlignHCenter)
        return haCenter;
    return haLeft;
}

// Sorted columns get a transparent pixmap 12 pixels wide and as tall as the section, with the
// arrow in a rectangle starting at (1, 2); a height of 20 gives an 11 by 18 arrow area.
QPixmap sortGlyph(int sortState, int height)
{
    if (sortState == 0)
        return QPixmap();
    QPixmap glyph(12, height);
    glyph.fill(Qt::transparent);
    QPainter p(&glyph);
    // Ascending (state 1) draws direction 0, apex down; descending draws apex up.
    DrawSortArrow(p, QRect(1, 2, 11, height - 2), sortState == 1 ? 0 : 1, colors().clGridSortArrow);
    return glyph;
}

// 0 not sorted, 1 ascending, 2 descending.
int sortStateOf(const QHeaderView *header, int logical)
{
    // Not sorted when the indicator is hidden or sits on another column.
    if (!header->isSortIndicatorShown() || header->sortIndicatorSection() != logical)
        return 0;
    return header->sortIndicatorOrder() == Qt::AscendingOrder ? 1 : 2;
}

bool pressedIn(const THookWindowProc &hook, const QRect &section, int inset)
{
    // The inset narrows the section horizontally only: for a section spanning 0 to 99, an inset of
    // 4 counts presses from 4 to 95.
    return hook.FLButtonDown && section.adjusted(inset, 0, -inset, 0).contains(hook.cursor());
}

void drawSection(QPainter *painter, const HeaderSection &section, const QWidget *widget)
{
    // The header painter draws text in the painter's pen and font, so both are taken from the
    // widget.
    PainterState keep(painter);
    painter->setFont(widget->font());
    painter->setPen(widget->palette().color(QPalette::ButtonText));
    DrawHeaderSection(*painter, colors(), section);
}

bool gridTitle(const QStyleOptionHeader *o, QPainter *painter, const QHeaderView *header, const QTableView *grid,
               const THookWindowProc &hook)
{
    // A visible vertical header means the grid has an indicator column to the left of the first
    // title.
    const bool indicator = grid->verticalHeader() && !grid->verticalHeader()->isHidden();
    HeaderSection s;
    s.rect = o->rect;
    s.text = o->text;
    s.alignment = alignmentOf(o->textAlignment);
    s.glyph = sortGlyph(sortStateOf(header, o->section), o->rect.height());
    // The sort arrow goes on the side opposite the caption: right-aligned captions get it on the
    // left.
    s.glyphPos = s.alignment == haRight ? hgLeft : hgRight;
    // A left separator is drawn when the indicator column is present or the section is not first
    // in visual order.
    s.leftLine = indicator || header->visualIndex(o->section) > 0;
    s.pressed = pressedIn(hook, o->rect, 4);
    // The current column is highlighted only when selection does not work by whole rows.
    s.selected = grid->selectionBehavior() != QAbstractItemView::SelectRows && grid->currentIndex().isValid()
                 && grid->currentIndex().column() == o->section;
    s.faceColor = colors().clGridHeaderFace;
    drawSection(painter, s, header);
    return true;
}

// Checked in order: a grid's corner button, a grid's vertical header, a grid's horizontal header,
// then any other header view.
bool header(const QStyleOption *option, QPainter *painter, const QWidget *widget, const THookWindowProc &hook)
{
    const auto *o = qstyleoption_cast<const QStyleOptionHeader *>(option);
    if (!o)
        return false;
    if (const auto *corner = qobject_cast<const QAbstractButton *>(widget)) {
        // The title cell of a grid's indicator column.
        HeaderSection s;
        s.rect = o->rect;
        // The corner cell looks pressed whenever the hook records the left button down; the cursor
        // is not checked.
        s.pressed = hook.FLButtonDown;
        s.faceColor = colors().clGridHeaderFace;
        drawSection(painter, s, corner);
        return true;
    }
    const auto *headerView = qobject_cast<const QHeaderView *>(widget);
    if (!headerView)
        return false;
    const auto *grid = qobject_cast<const QTableView *>(headerView->parentWidget());
    if (grid && o->orientation == Qt::Vertical) {
        PainterState keep(painter);
        // The row indicator cell, marked when its section is the current row.
        PaintIndicatorCell(*painter, colors(), o->rect,
                           grid->currentIndex().isValid() && grid->currentIndex().row() == o->section);
        return true;
    }
    if (grid)
        return gridTitle(o, painter, headerView, grid, hook);
    HeaderSection s;
    s.rect = o->rect;
    s.text = o->text;
    s.alignment = alignmentOf(o->textAlignment);
    // Header icons are fetched at a fixed 16 by 16 size.
    s.glyph = iconPixmap(o->icon, QSize(16, 16), o->state & QStyle::State_Enabled);
    s.glyphPos = s.glyph.isNull() ? hgNone : hgLeft;
    s.leftLine = headerView->visualIndex(o->section) > 0;
    // Ordinary headers use an inset of 8 pixels, wider than the grid's 4.
    s.pressed = pressedIn(hook, o->rect, 8);
    s.faceColor = colors().clGridHeaderFace;
    drawSection(painter, s, headerView);
    return true;
}

bool headerRest(const QStyleOption *option, QPainter *painter, const QWidget *widget)
{
    const auto *headerView = qobject_cast<const QHeaderView *>(widget);
    if (!headerView)
        return false;
    const auto *grid = qobject_cast<const QTableView *>(headerView->parentWidget());
    // Only a grid's vertical header has its empty area handled, filled with the grid's base
    // colour; other vertical headers are declined.
    if (headerView->orientation() == Qt::Vertical) {
        if (grid)
            painter->fillRect(option->rect, grid->palette().color(QPalette::Base));
        return grid != nullptr;
    }
    // Areas 2 pixels wide or less are accepted and left blank.
    if (option->rect.width() <= 2)
        return true;
    HeaderSection s;
    s.rect = option->rect;
    s.alignment = grid ? haLeft : haCenter;
    // The remainder after the last section gets a left separator in a grid or after any sections,
    // and never a right one.
    s.leftLine = grid || headerView->count() > 0;
    s.rightLine = false;
    s.faceColor = colors().clGridHeaderFace;
    drawSection(painter, s, headerView);
    return true;
}

// ---- bars and pages ----

// The platform's bar: the frame, the background and the bar, no text.
bool progressBar(const QStyleOption *option, QPainter *painter, const QWidget *widget, const THookWindowProc &hook)
{
    const auto *o = qstyleoption_cast<const QStyleOptionProgressBar *>(option);
    if (!o || !qobject_cast<const QProgressBar *>(widget))
        return false;
    PainterState keep(painter);
    const QRect r = o->rect;
    // The background fills inside a 1-pixel ring; the frame drawn last covers the edges.
    painter->fillRect(r.adjusted(1, 1, -1, -1), hook.barBackground);
    // Computed in 64 bits so maximum minus minimum cannot overflow int even for extreme ranges.
    const qint64 span = qint64(o->maximum) - o->minimum;
    // An empty or reversed range draws the background without a bar.
    if (span > 0) {
        const QRect inner = r.adjusted(3, 3, -3, -3);
        const qint64 done = std::clamp<qint64>(qint64(o->progress) - o->minimum, 0, span);
        // Progress is clamped to the range, then scaled: minimum 0, maximum 200, progress 50 and
        // an inner width of 94 give 94 × 50 / 200 = 23 pixels.
        const int width = int(inner.width() * done / span);
        QRect bar(inner.left(), inner.top(), width, inner.height());
        // Inverted bars keep their width but grow from the right edge of the inner area.
        if (o->invertedAppearance)
            bar.moveRight(inner.right());
        painter->fillRect(bar, hook.barColor);
    }
    PaintProgressFrame(*painter, colors(), r, parentColor(widget));
    return true;
}

bool gaugeFrame(const QStyleOption *option, QPainter *painter, const QWidget *widget)
{
    // Only the frame is drawn here; the gauge draws its own inside.
    if (!qobject_cast<const TEvGauge *>(widget))
        return false;
    PainterState keep(painter);
    PaintProgressFrame(*painter, colors(), option->rect, parentColor(widget));
    return true;
}

const QWidget *pageControlOf(const QTabBar *bar)
{
    // A bar inside a QTabWidget uses the tab widget as its page control; a free-standing bar
    // stands for itself.
    return qobject_cast<const QTabWidget *>(bar->parentWidget()) ? bar->parentWidget() : bar;
}

bool tab(const QStyleOption *option, QPainter *painter, const QWidget *widget, const THookWindowProc &hook)
{
    const auto *o = qstyleoption_cast<const QStyleOptionTab *>(option);
    const auto *bar = qobject_cast<const QTabBar *>(widget);
    if (!o || !bar)
        return false;
    const QWidget *control = pageControlOf(bar);
    TabFace t;
    t.rect = o->rect;
    // Only the Rounded shapes count as raised tabs; Triangular shapes are drawn as button and flat
    // tabs.
    t.classicTabs = o->shape == QTabBar::RoundedNorth || o->shape == QTabBar::RoundedSouth
                    || o->shape == QTabBar::RoundedWest || o->shape == QTabBar::RoundedEast;
    t.active = o->state & QStyle::State_Selected;
    // Hot only when the cursor lies within this tab, not just anywhere on the bar.
    t.hot = hook.FMouseOver && o->rect.contains(hook.cursor());
    // Focused also when the page control itself holds focus.
    t.focused = (o->state & QStyle::State_HasFocus) || control->hasFocus();
    t.glyphAbove = o->shape == QTabBar::RoundedWest || o->shape == QTabBar::RoundedEast
                   || o->shape == QTabBar::TriangularWest || o->shape == QTabBar::TriangularEast;
    t.atBottom = o->shape == QTabBar::RoundedSouth || o->shape == QTabBar::TriangularSouth;
    t.caption = o->text;
    t.glyph = iconPixmap(o->icon, o->iconSize, o->state & QStyle::State_Enabled);
    // The bar's own rectangle limits how far the widened active tab may extend.
    t.bar = bar->rect();
    t.pageColor = windowOf(control);
    t.parentColor = parentColor(control);
    PainterState keep(painter);
    painter->setFont(widget->font());
    painter->setPen(o->palette.color(QPalette::WindowText));
    DrawTab(*painter, colors(), t);
    return true;
}

StatusBar statusBarOf(const QStatusBar *bar)
{
    // Builds the panel widths and grip flag the status-bar painter needs from the bar's child
    // widgets.
    StatusBar s;
    s.color = windowOf(bar);
    QList<const QWidget *> panels;
    bool grip = false;
    for (const QObject *child : bar->children()) {
        const auto *w = qobject_cast<const QWidget *>(child);
        // Separate windows parented to the bar are skipped; a grip is recorded whether or not it
        // is visible.
        if (!w || w->isWindow())
            continue;
        // Qt hides the grip of a maximised window; the dots stay.
        if (qobject_cast<const QSizeGrip *>(w))
            grip = true;
        else if (w->isVisible())
            panels << w;
    }
    // Sorted by left edge because the order of children need not follow their horizontal order.
    std::sort(panels.begin(), panels.end(),
              [](const QWidget *a, const QWidget *b) { return a->geometry().left() < b->geometry().left(); });
    // Each panel ends halfway into the gap before the next.
    int x = s.borderWidth;
    for (int i = 0; i < panels.size(); ++i) {
        // With one panel's right edge at 99 and the next starting at 104, (99 + 1 + 104) / 2 - 1 =
        // 101 ends the first; the last panel runs to the bar's full width.
        const int end = i + 1 < panels.size()
                            ? (panels[i]->geometry().right() + 1 + panels[i + 1]->geometry().left()) / 2 - 1
                            : bar->width();
        // Each width is measured from the previous end, the first from the border width.
        s.panelWidths << end - x;
        x = end;
    }
    const QWidget *form = bar->window();
    // The grip is drawn only when enabled, a grip child exists and the window can be resized (its
    // minimum and maximum sizes differ).
    s.sizeGrip = bar->isSizeGripEnabled() && grip && form->minimumSize() != form->maximumSize();
    return s;
}

bool statusBar(const QStyleOption *option, QPainter *painter, const QWidget *widget)
{
    const auto *bar = qobject_cast<const QStatusBar *>(widget);
    if (!bar)
        return false;
    PainterState keep(painter);
    PaintStatusBar(*painter, colors(), option->rect, statusBarOf(bar));
    return true;
}

// ---- menus ----

MenuItem menuItemOf(const QStyleOptionMenuItem *o, bool barItem)
{
    MenuItem m;
    m.rect = o->rect;
    m.barItem = barItem;
    m.hasImage = !o->icon.isNull();
    m.enabled = o->state & QStyle::State_Enabled;
    // The image is always taken in Normal mode; disabled drawing relies on the enabled flag
    // instead.
    m.image = iconPixmap(o->icon, QSize(16, 16), true);
    m.highlighted = o->state & QStyle::State_Selected;
    // A bar item is hot-lit when highlighted but not sunken.
    m.hotLight = barItem && m.highlighted && !(o->state & QStyle::State_Sunken);
    m.checked = o->checkType != QStyleOptionMenuItem::NotCheckable && o->checked;
    m.isDefault = o->menuItemType == QStyleOptionMenuItem::DefaultItem;
    m.separator = o->menuItemType == QStyleOptionMenuItem::Separator;
    m.subMenu = o->menuItemType == QStyleOptionMenuItem::SubMenu;
    // The text splits at its first tab: "Open\tCtrl+O" gives caption "Open" and shortcut "Ctrl+O";
    // without a tab the shortcut is empty.
    const qsizetype tab = o->text.indexOf(QLatin1Char('\t'));
    m.caption = tab < 0 ? o->text : o->text.left(tab);
    m.shortcut = tab < 0 ? QString() : o->text.mid(tab + 1);
    m.windowColor = WindowColor();
    // Text colour is the palette's Active Text colour whatever the item's state.
    m.textColor = o->palette.color(QPalette::Active, QPalette::Text);
    m.grayTextColor = ColorFromBGR(Colors::clGrayText);
    return m;
}

bool menuItem(const QStyleOption *option, QPainter *painter, const QWidget *widget, const QStyle &base)
{
    const auto *o = qstyleoption_cast<const QStyleOptionMenuItem *>(option);
    if (!o || !qobject_cast<const QMenu *>(widget))
        return false;
    // Scroller, tear-off, margin and empty-area items are declined.
    switch (o->menuItemType) {
    case QStyleOptionMenuItem::Normal:
    case QStyleOptionMenuItem::DefaultItem:
    case QStyleOptionMenuItem::Separator:
    case QStyleOptionMenuItem::SubMenu:
        break;
    default:
        return false;
    }
    const MenuItem item = menuItemOf(o, false);
    PainterState keep(painter);
    painter->setFont(o->font);
    DrawMenuItem(*painter, item);
    if (item.subMenu) {
        // The base style draws the submenu arrow in a 12-pixel strip ending 2 pixels short of the
        // item's right edge.
        QStyleOption arrow = *o;
        arrow.rect = QRect(o->rect.right() - 14, o->rect.top(), 12, o->rect.height());
        base.drawPrimitive(QStyle::PE_IndicatorArrowRight, &arrow, painter, widget);
    }
    return true;
}

bool menuBarItem(const QStyleOption *option, QPainter *painter, const QWidget *widget)
{
    const auto *o = qstyleoption_cast<const QStyleOptionMenuItem *>(option);
    if (!o || !qobject_cast<const QMenuBar *>(widget))
        return false;
    PainterState keep(painter);
    painter->setFont(o->font);
    DrawMenuItem(*painter, menuItemOf(o, true));
    return true;
}

} // namespace

// Vertical separators are declined; horizontal ones are drawn by the tool-button painter as a
// divider on the bar's window colour.
bool drawToolBarSeparator(const QStyleOption *option, QPainter *painter)
{
    if (!(option->state & QStyle::State_Horizontal))
        return false;
    ToolButton divider;
    divider.barColor = option->palette.color(QPalette::Window);
    divider.divider = true;
    PainterState keep(painter);
    PaintToolButton(*painter, colors(), option->rect, divider);
    return true;
}

bool drawPrimitive(QStyle::PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                   const QWidget *widget, const THookWindowProc &hook)
{
    // A custom element id, compared before the switch, for the gauge's frame.
    if (element == TEvGauge::PE_GaugeFrame)
        return gaugeFrame(option, painter, widget);
    switch (element) {
    case QStyle::PE_PanelLineEdit:
        // Only panels of QLineEdit widgets are handled.
        return qobject_cast<const QLineEdit *>(widget) && lineEditPanel(option, painter, widget);
    case QStyle::PE_FrameLineEdit:
        if (!qobject_cast<const QLineEdit *>(widget))
            return false;
        {
            PainterState keep(painter);
            PaintEditBorder(*painter, colors(), option->rect, option->palette.color(QPalette::Base));
        }
        return true;
    case QStyle::PE_IndicatorCheckBox:
        return checkIndicator(option, painter, widget, hook);
    case QStyle::PE_IndicatorItemViewItemCheck:
        return itemCheckIndicator(option, painter, widget);
    case QStyle::PE_IndicatorRadioButton:
        return radioIndicator(option, painter, widget, hook);
    case QStyle::PE_FrameTabWidget:
        if (!qobject_cast<const QTabWidget *>(widget))
            return false;
        {
            PainterState keep(painter);
            PaintPageBody(*painter, colors(), option->rect);
        }
        return true;
    case QStyle::PE_PanelStatusBar:
        return statusBar(option, painter, widget);
    case QStyle::PE_FrameStatusBarItem:
        // Status bar items are accepted and left blank, since the status bar draws its panels'
        // edges itself.
        return qobject_cast<const QStatusBar *>(widget) != nullptr;
    case QStyle::PE_PanelScrollAreaCorner:
        if (!qobject_cast<const QTableView *>(widget))
            return false;
        // The corner between a grid's scroll bars takes the header face colour.
        painter->fillRect(option->rect, colors().clGridHeaderFace);
        return true;
    case QStyle::PE_PanelMenu:
        if (!qobject_cast<const QMenu *>(widget))
            return false;
        // The menu background is the desktop's window colour, matching the items drawn over it.
        painter->fillRect(option->rect, WindowColor());
        return true;
    default:
        return false;
    }
}

// Dispatches control elements; base is passed on for the menu's submenu arrow.
bool drawControl(QStyle::ControlElement element, const QStyleOption *option, QPainter *painter, const QWidget *widget,
                 const THookWindowProc &hook, const QStyle &base)
{
    switch (element) {
    case QStyle::CE_PushButton:
        return pushButton(option, painter, widget, hook);
    case QStyle::CE_ShapedFrame:
        return shapedFrame(option, painter, widget, hook);
    case QStyle::CE_ProgressBar:
        return progressBar(option, painter, widget, hook);
    case QStyle::CE_TabBarTab:
        return tab(option, painter, widget, hook);
    case QStyle::CE_Header:
        return header(option, painter, widget, hook);
    case QStyle::CE_HeaderEmptyArea:
        return headerRest(option, painter, widget);
    case QStyle::CE_MenuItem:
        return menuItem(option, painter, widget, base);
    case QStyle::CE_MenuBarItem:
        return menuBarItem(option, painter, widget);
    case QStyle::CE_MenuBarEmptyArea:
        if (!qobject_cast<const QMenuBar *>(widget))
            return false;
        // The menu bar's empty area is filled plain white.
        painter->fillRect(option->rect, Qt::white);
        return true;
    case QStyle::CE_SizeGrip:
        // The status bar draws the grip's dots with its own edges.
        return isStatusBarPart(widget, hook);
    default:
        return false;
    }
}

// Dispatches complex controls; base supplies the spin box's button geometry.
bool drawComplexControl(QStyle::ComplexControl control, const QStyleOptionComplex *option, QPainter *painter,
                        const QWidget *widget, const THookWindowProc &hook, const QStyle &base)
{
    switch (control) {
    case QStyle::CC_ComboBox:
        return comboBox(option, painter, widget, hook);
    case QStyle::CC_SpinBox:
        return spinBox(option, painter, widget, hook, base);
    case QStyle::CC_GroupBox:
        return groupBox(option, painter, widget);
    case QStyle::CC_ToolButton:
        return toolButton(option, painter, widget, hook);
    default:
        return false;
    }
}

} // namespace SkinWidgetPainting
