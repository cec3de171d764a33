#include "components/TEvFocusColor.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QTreeView>

#include "components/WidgetTag.h"

namespace {

// The combo box whose drop-down list holds the widget, if any: the list lives
// in a pop-up window of its own, the one window Qt makes a child of a combo.
QComboBox *comboOfList(QWidget *widget)
{
    QWidget *popup = widget ? widget->window() : nullptr;
    return popup ? qobject_cast<QComboBox *>(popup->parentWidget()) : nullptr;
}

// The control a focused piece belongs to: an edit's own line edit, a text
// edit's viewport, a combo's drop-down list.
QWidget *controlOf(QWidget *widget)
{
    if (QComboBox *combo = comboOfList(widget))
        return combo;
    while (widget && widget->parentWidget()) {
        QWidget *parent = widget->parentWidget();
        const auto *area = qobject_cast<QAbstractScrollArea *>(parent);
        if (qobject_cast<QComboBox *>(parent) || qobject_cast<QAbstractSpinBox *>(parent)
            || (area && area->viewport() == widget))
            widget = parent;
        else
            break;
    }
    return widget;
}

} // namespace

TEvFocusColor::TEvFocusColor(QWidget *owner)
    : QObject(owner)
    , m_font(owner ? owner->font() : QApplication::font())
{
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) {
        // Qt takes the focus away when another program comes to the front; the
        // control stays the active one, and keeps its highlight until it returns.
        if (!now && !QApplication::activeWindow())
            return;
        ActiveControlChanged();
    });
}

TEvFocusColor::~TEvFocusColor()
{
    // The highlighted control keeps its highlight; nothing refers to it any more.
    m_highlighted = nullptr;
}

void TEvFocusColor::setChangeColor(bool value)
{
    if (value == m_changeColor)
        return;
    m_changeColor = value;
    ActiveControlChanged();
}

void TEvFocusColor::setChangeFont(bool value)
{
    if (value == m_changeFont)
        return;
    m_changeFont = value;
    ActiveControlChanged();
}

void TEvFocusColor::setColor(TColor value)
{
    if (value == m_color)
        return;
    m_color = value;
    ActiveControlChanged();
}

void TEvFocusColor::setFont(const QFont &value)
{
    m_font = value;
    ActiveControlChanged();
}

void TEvFocusColor::setSpecialControls(const QStringList &value)
{
    m_specialControls = value;
    ActiveControlChanged();
}

bool TEvFocusColor::IsFocusControl(const QWidget *control) const
{
    if (!control)
        return false;
    if (qobject_cast<const QTextEdit *>(control))
        return m_controls & fcRichEdit;
    if (qobject_cast<const QPlainTextEdit *>(control))
        return m_controls & fcMemo;
    if (qobject_cast<const QLineEdit *>(control) || qobject_cast<const QAbstractSpinBox *>(control))
        return m_controls & fcEdit;
    if (qobject_cast<const QComboBox *>(control))
        return m_controls & fcComboBox;
    if (qobject_cast<const QListView *>(control))
        return m_controls & fcListBox;
    if (const auto *tree = qobject_cast<const QTreeView *>(control))
        // A tree without branches is a list with columns.
        return m_controls & (tree->rootIsDecorated() ? fcTreeView : fcListView);
    return m_specialControls.contains(QLatin1String(control->metaObject()->className()), Qt::CaseInsensitive);
}

void TEvFocusColor::ActiveControlChanged()
{
    restore();
    QWidget *control = controlOf(QApplication::focusWidget());
    if (!IsFocusControl(control) || (!m_changeColor && !m_changeFont))
        return;
    bool change = !(m_skipTag != 0 && tagOf(control) == m_skipTag);
    if (change && OnChangeControl)
        OnChangeControl(this, control, change);
    if (change)
        highlight(control);
}

void TEvFocusColor::highlight(QWidget *control)
{
    m_highlighted = control;
    m_saved = SavedWidgetLook(control);
    m_paletteChanged = m_changeColor;
    m_fontChanged = m_changeFont;
    if (m_changeColor) {
        QPalette palette = control->palette();
        const QColor color = ColorFromBGR(m_color);
        for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
            palette.setColor(group, QPalette::Base, color);
            // A combo box without an edit shows its face in the button colour.
            if (const auto *combo = qobject_cast<QComboBox *>(control); combo && !combo->isEditable())
                palette.setColor(group, QPalette::Button, color);
        }
        control->setPalette(palette);
    }
    if (m_changeFont)
        control->setFont(m_font);
    control->update();
}

void TEvFocusColor::restore()
{
    QWidget *control = m_highlighted;
    m_highlighted = nullptr;
    if (!control)
        return;
    if (m_paletteChanged)
        m_saved.restorePalette(control);
    if (m_fontChanged)
        m_saved.restoreFont(control);
    control->update();
}
