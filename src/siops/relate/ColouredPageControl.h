#pragma once

#include <functional>

#include <QWidget>

#include "components/ColorFromBGR.h"

class ColouredTabBar;
class QStackedWidget;

// A page control with coloured tabs: each sheet is painted in its tab's
// colour, with a strip of that colour above what it holds. When the user
// picks another tab, the changing handler runs first, while the sheet being
// left is still the active one; it is given the index of the tab being
// entered, and returns false to refuse the change; when it refuses or fails,
// the sheet being left stays active, and an error goes to the application's
// handler. Changes made from code (setActiveIndex, hiding a tab) run no handler.
// A sheet entered by the user takes the focus when it has a focus proxy.
//
//     auto *pages = new ColouredPageControl(this);
//     QWidget *sheet = pages->addSheet("Bimestral - Exercicio Atual - 2019", Appearance::relatingCurrentYearTab);
//     sheet->layout()->addWidget(grid);
//     pages->setChanging([this](int entering) { ...; return true; });
class ColouredPageControl : public QWidget
{
    Q_OBJECT

public:
    explicit ColouredPageControl(QWidget *parent = nullptr);

    // A new sheet (its layout holds what the caller adds) and its tab.
    QWidget *addSheet(const QString &caption, TColor colour);
    int count() const;
    QWidget *sheet(int index) const;

    void setTabCaption(int index, const QString &caption);
    QString tabCaption(int index) const;
    void setTabVisible(int index, bool visible);
    bool isTabVisible(int index) const;

    int activeIndex() const;
    void setActiveIndex(int index);

    // The handler returns false to refuse the change: the sheet being left stays active.
    void setChanging(std::function<bool(int entering)> changing) { m_changing = std::move(changing); }
    ColouredTabBar *tabBar() const { return m_tabBar; }

private:
    void tabPicked(int index);

    ColouredTabBar *m_tabBar;
    QStackedWidget *m_sheets;
    std::function<bool(int)> m_changing;
    bool m_fromCode = false;
};
