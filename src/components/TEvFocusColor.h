#pragma once

#include <functional>

#include <QFont>
#include <QObject>
#include <QPointer>
#include <QStringList>

#include "components/ColorFromBGR.h"
#include "components/SavedWidgetLook.h"

class QWidget;

// Gives the control that holds the keyboard focus a colour of its own (and,
// optionally, a font of its own) and gives the previous control its own
// palette and font back when the focus moves on. It works for the whole
// application from the moment it is made:
//
//     auto *focus = new TEvFocusColor(mainWindow);
//     focus->setColor(Colors::clMoneyGreen);
//     focus->setChangeFont(false);
//     focus->setSkipTag(kSkipTag); // tag-99 controls keep their colour
//
// Edits and spin boxes, plain and rich text edits, combo boxes, list boxes
// (and, when chosen, tree and list views) qualify, and any class named in
// SpecialControls. A combo's drop-down list belongs to its combo, which keeps
// the highlight while the list is open; so does the focused control while
// another program is in front. Deleting the highlighter leaves the
// highlighted control as it is; later focus changes touch nothing.
class TEvFocusColor : public QObject
{
    Q_OBJECT

public:
    enum TEvFocusControl {
        fcEdit = 0x01,
        fcMemo = 0x02,
        fcComboBox = 0x04,
        fcListBox = 0x08,
        fcRichEdit = 0x10,
        fcTreeView = 0x20,
        fcListView = 0x40
    };
    Q_DECLARE_FLAGS(TEvFocusControls, TEvFocusControl)
    // The control about to be highlighted; Change may be set to false to leave it alone.
    using TEvFocusChangingEvent = std::function<void(TEvFocusColor *Sender, QWidget *NewControl, bool &Change)>;

    // The font starts as the owner's.
    explicit TEvFocusColor(QWidget *owner = nullptr);
    ~TEvFocusColor() override;

    bool ChangeColor() const { return m_changeColor; }
    void setChangeColor(bool value);
    bool ChangeFont() const { return m_changeFont; }
    void setChangeFont(bool value);
    TColor Color() const { return m_color; }
    void setColor(TColor value);
    TEvFocusControls Controls() const { return m_controls; }
    void setControls(TEvFocusControls value) { m_controls = value; }
    QFont Font() const { return m_font; }
    void setFont(const QFont &value);
    int SkipTag() const { return m_skipTag; }
    void setSkipTag(int value) { m_skipTag = value; }
    QStringList SpecialControls() const { return m_specialControls; }
    void setSpecialControls(const QStringList &value);
    TEvFocusChangingEvent OnChangeControl;

    bool IsFocusControl(const QWidget *control) const;
    // The control now shown highlighted, if any.
    QWidget *HighlightedControl() const { return m_highlighted; }

private:
    void ActiveControlChanged();
    void restore();
    void highlight(QWidget *control);

    bool m_changeColor = true;
    bool m_changeFont = true;
    TColor m_color = Colors::clInfoBk;
    TEvFocusControls m_controls = TEvFocusControls(fcEdit | fcMemo | fcComboBox | fcListBox | fcRichEdit);
    QFont m_font;
    int m_skipTag = 0;
    QStringList m_specialControls;

    QPointer<QWidget> m_highlighted;
    SavedWidgetLook m_saved;
    bool m_paletteChanged = false;
    bool m_fontChanged = false;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(TEvFocusColor::TEvFocusControls)
