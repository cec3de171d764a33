/*
 * Keeps a coloured tab bar and a stack of sheets in step. addSheet grows both together, so tab i
 * always names sheet i. Changes made from code set m_fromCode while they run, so tabPicked ignores
 * the currentChanged signal they cause. Only a pick by the user reaches the changing handler, and
 * the stack moves only after the handler accepts; on a refusal or a throw, the bar is put back on
 * the index the stack still shows.
 */
#include "siops/relate/ColouredPageControl.h"

#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "components/SkinExemption.h"
#include "platform/gui/GuardedAction.h"
#include "siops/relate/ColouredTabBar.h"

ColouredPageControl::ColouredPageControl(QWidget *parent)
    : QWidget(parent)
    , m_tabBar(new ColouredTabBar(this))
    , m_sheets(new QStackedWidget(this))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_tabBar);
    layout->addWidget(m_sheets, 1);
    connectGuarded(m_tabBar, &QTabBar::currentChanged, this, &ColouredPageControl::tabPicked);
}

QWidget *ColouredPageControl::addSheet(const QString &caption, TColor colour)
{
    // Adding the first tab makes QTabBar emit currentChanged from -1 to 0; the flag keeps that
    // signal from reaching the changing handler.
    const QScopedValueRollback fromCode(m_fromCode, true);
    auto *sheet = new QWidget(m_sheets);
    exemptFromSkin(sheet);
    sheet->setAutoFillBackground(true);
    QPalette palette = sheet->palette();
    palette.setColor(QPalette::Window, ColorFromBGR(colour));
    sheet->setPalette(palette);
    auto *layout = new QVBoxLayout(sheet);
    // The 5-pixel top margin leaves a band of the sheet's own colour between the tab and the
    // content the caller adds.
    layout->setContentsMargins(0, 5, 0, 0);
    layout->setSpacing(0);
    // The sheet goes into the stack before its tab is added, so the stack already holds index i
    // when tab i appears.
    m_sheets->addWidget(sheet);
    const int index = m_tabBar->addTab(caption);
    m_tabBar->setTabColour(index, colour);
    return sheet;
}

int ColouredPageControl::count() const
{
    return m_sheets->count();
}

QWidget *ColouredPageControl::sheet(int index) const
{
    return m_sheets->widget(index);
}

void ColouredPageControl::setTabCaption(int index, const QString &caption)
{
    m_tabBar->setTabText(index, caption);
}

QString ColouredPageControl::tabCaption(int index) const
{
    return m_tabBar->tabText(index);
}

void ColouredPageControl::setTabVisible(int index, bool visible)
{
    const QScopedValueRollback fromCode(m_fromCode, true);
    m_tabBar->setTabVisible(index, visible);
    // Hiding the active tab moves the tab bar on: the sheets follow it.
    if (m_tabBar->currentIndex() >= 0)
        m_sheets->setCurrentIndex(m_tabBar->currentIndex());
}

bool ColouredPageControl::isTabVisible(int index) const
{
    return m_tabBar->isTabVisible(index);
}

int ColouredPageControl::activeIndex() const
{
    return m_sheets->currentIndex();
}

void ColouredPageControl::setActiveIndex(int index)
{
    const QScopedValueRollback fromCode(m_fromCode, true);
    m_tabBar->setCurrentIndex(index);
    m_sheets->setCurrentIndex(index);
}

void ColouredPageControl::tabPicked(int index)
{
    const int leaving = m_sheets->currentIndex();
    // Checking index == leaving also covers a move back onto the sheet already shown, so the
    // handler never runs for it.
    if (m_fromCode || index < 0 || index == leaving)
        return;
    // The tab bar has moved already: on a refusal or an error it goes back to the sheet still shown.
    const auto stayOnLeaving = [this, leaving] {
        // Signals are blocked so that putting the bar back does not call tabPicked again.
        const QSignalBlocker blocker(m_tabBar);
        m_tabBar->setCurrentIndex(leaving);
    };
    try {
        // With no handler set, every pick is accepted.
        if (m_changing && !m_changing(index)) {
            stayOnLeaving();
            return;
        }
    } catch (...) {
        stayOnLeaving();
        // Rethrown after the bar is restored, so the caller sees the error with the widget left
        // consistent.
        throw;
    }
    m_sheets->setCurrentIndex(index);
    // The user goes on in the sheet entered, where it names what takes its focus.
    if (QWidget *entered = m_sheets->currentWidget(); entered->focusProxy())
        entered->setFocus(Qt::TabFocusReason);
}
