#pragma once

#include <QHash>
#include <QPointer>
#include <QProxyStyle>
#include <QSet>

#include "components/ColorFromBGR.h"

class THookWindowProc;

// The skinning component: one flat, light look for the controls and menus
// of every window the application or the owner window owns, and of the
// windows already open when it is made. A window owns another when it is
// its parent: a dialog made by a screen shown inside the owner window is the
// screen's and keeps the plain look. It is a style over Fusion that the
// skinned widgets use, one by one:
//
//     auto *skin = new TEvXPStyle(mainWindow); // owned by the main window
//     skin->setSkipTag(kSkipTag);              // tag-99 controls keep their own look
//
// A window is taken up when it is first shown (its menus when they are first
// polished), and so is every control shown in it later. A control is skinned
// when it is of a kind the skin draws (edits and spin boxes, text edits,
// combo boxes, lists, tables and their headers, push and tool buttons, check
// boxes, radio buttons, group boxes, progress bars and gauges, tab widgets,
// status bars, tool-bar separators, the forms' own menus); a control tagged
// with SkipTag is passed over with everything in it, and so is a control
// marked as drawing itself (exemptFromSkin) and one that already has a style
// of its own. Each skinned widget gets a THookWindowProc
// that keeps its mouse and keyboard state for the painters.
//
// Deleting the component gives every widget it skinned back to the
// application's style; no widget keeps a reference to it.
class TEvXPStyle : public QProxyStyle
{
    Q_OBJECT
    Q_PROPERTY(bool Active READ Active WRITE setActive)
    Q_PROPERTY(int SkipTag READ SkipTag WRITE setSkipTag)

public:
    explicit TEvXPStyle(QWidget *owner = nullptr);
    ~TEvXPStyle() override;

    bool Active() const { return m_active; }
    // Switching on skins every open window at once; switching off undoes nothing.
    void setActive(bool value);
    int SkipTag() const { return m_skipTag; }
    // Controls already skinned stay skinned.
    void setSkipTag(int value) { m_skipTag = value; }

    // Gives the skin colour named Id (exactly, letter case included) the value
    // Color for every painting from now on; an unknown name changes nothing.
    void ChangeColor(const QString &Id, TColor Color);
    // Skins every control under WinCtl that the skin draws, whoever owns its
    // window; a control already skinned is left as it is.
    void InitControls(QWidget *WinCtl);

    bool isHooked(const QWidget *widget) const;

    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget = nullptr) const override;
    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget = nullptr) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex *option, QPainter *painter,
                            const QWidget *widget = nullptr) const override;
    QSize sizeFromContents(ContentsType type, const QStyleOption *option, const QSize &size,
                           const QWidget *widget = nullptr) const override;
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex *option, SubControl subControl,
                         const QWidget *widget = nullptr) const override;
    int styleHint(StyleHint hint, const QStyleOption *option = nullptr, const QWidget *widget = nullptr,
                  QStyleHintReturn *returnData = nullptr) const override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void InitAllForms();
    void consider(QWidget *widget);
    bool windowSkinned(const QWidget *window) const;
    bool menuSkinned(const QWidget *menu) const;
    // anyWindow: whichever window the widget is in (InitControls was asked for it).
    bool mayHook(const QWidget *widget, bool anyWindow = false) const;
    void HookControl(QWidget *control);
    void attach(QWidget *widget, bool part);
    void forget(QObject *widget);
    void release(QWidget *widget, THookWindowProc *hook);
    const THookWindowProc *hookFor(const QWidget *widget) const;

    bool m_active = true;
    int m_skipTag = 0;
    bool m_releasing = false;
    QPointer<QWidget> m_owner;
    QSet<const QObject *> m_windowsAtLoad;
    QHash<const QObject *, THookWindowProc *> m_hooks;
};
