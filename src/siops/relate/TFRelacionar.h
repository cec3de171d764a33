#pragma once

#include <array>
#include <memory>

#include <QDialog>

#include "dataset/ClientDataSet.h"
#include "siops/relate/RelatingTab.h"

class ColouredPageControl;
class DataSetGrid;
class QAction;
class QLabel;
class QMenu;
class QPushButton;
class QStackedWidget;
class QStatusBar;
class TitleBand;

// The code relating dialog: the user gives each revenue account, expense
// category and revenue deduction its SIOPS code, on one page at a time, in
// the current exercise's database or the next one's (a tab each). Codes are
// picked with F2, cleared from the grid's pop-up menu, filled automatically,
// exported and imported; they stay in the tab's dataset until "Salvar"
// writes them, all of the tab's or none.
//
//     TFRelacionar dialog;
//     dialog.openPage(RelatingPage::Expense);
//     dialog.exec();
class TFRelacionar : public QDialog
{
    Q_OBJECT

public:
    explicit TFRelacionar(QWidget *parent = nullptr);
    ~TFRelacionar() override;

    // What the opener sets for a page: the title, that page alone, and the
    // buttons of the automatic relating, export and import.
    void openPage(RelatingPage page);

    TitleBand *PnTitulo = nullptr;
    QLabel *lblTitulo = nullptr;
    QPushButton *BitRelacionar = nullptr;
    QStackedWidget *RzPageControlTipo = nullptr; // its pages show no tabs: one page is opened at a time
    QWidget *TabSheetReceita = nullptr;
    QWidget *TabSheetDespesa = nullptr;
    QWidget *TabSheetDeduz = nullptr;
    ColouredPageControl *RzPageControlR = nullptr;
    ColouredPageControl *RzPageControlD = nullptr;
    ColouredPageControl *RzPageControlA = nullptr;
    QPushButton *BntExportar = nullptr;
    QPushButton *BntImportar = nullptr;
    QPushButton *BntImprimir = nullptr;
    QPushButton *btnOK = nullptr;
    QPushButton *btncancelar = nullptr;
    QStatusBar *StatusBar1 = nullptr;
    QLabel *statusPanel = nullptr; // the status bar's one panel
    QMenu *PopLimpar = nullptr;
    QAction *LimparaCampo1 = nullptr;
    QAction *LimparTodosSIOPS1 = nullptr;

    RelatingTab &tab(RelatingPage page, RelatingYear year) const;
    // The active tab of the active page, whose dataset the buttons act on.
    RelatingTab &visibleTab() const;
    RelatingPage activePage() const;
    ColouredPageControl *pageControl(RelatingPage page) const;
    DataSetGrid *grid(RelatingPage page, RelatingYear year) const;

    ClientDataSet &cdsRECEITA() const { return tab(RelatingPage::Revenue, RelatingYear::Current).dataSet(); }
    ClientDataSet &cdsRECEITA_S() const { return tab(RelatingPage::Revenue, RelatingYear::Next).dataSet(); }
    ClientDataSet &cdsDESPESA() const { return tab(RelatingPage::Expense, RelatingYear::Current).dataSet(); }
    ClientDataSet &cdsDESPESA_S() const { return tab(RelatingPage::Expense, RelatingYear::Next).dataSet(); }
    ClientDataSet &cdsXML() { return m_cdsXML; }
    ClientDataSet &cdsDADOS() { return m_cdsDADOS; }
    bool PENDENTES() const { return m_pending; }

    void BitRelacionarClick();
    void BntExportarClick();
    void BntImportarClick();
    void BntImprimirClick();
    void btnOKClick();
    void btncancelarClick();
    void LimparaCampo1Click();
    void LimparTodosSIOPS1Click();
    // F2 in a grid: the picker, then the code to the record and its sub-accounts.
    void pick(RelatingTab &tab);

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void reject() override;

private:
    void FormCreate();
    void FormShow();
    void setUpExerciseTabs();
    bool tabChanging(RelatingPage page, int entering);
    void loadTab(RelatingTab &tab);
    bool loadList(const QString &fileName);
    bool askToSave() const;
    bool save(RelatingTab &tab);
    void relateRevenue(RelatingTab &tab);
    void relateExpense(RelatingTab &tab);

    QWidget *createTitle();
    QWidget *createPages();
    QWidget *createPage(RelatingPage page, ColouredPageControl *&control);
    QWidget *createButtonBand();
    void createPopup();

    // Before the tabs: their grids paint from the list.
    ClientDataSet m_cdsXML;
    ClientDataSet m_cdsDADOS;
    bool m_listAtHand = false; // cdsXML holds the page's list, loaded from its file
    bool m_pending = false;
    bool m_shown = false;
    std::array<std::unique_ptr<RelatingTab>, 6> m_tabs;
};
