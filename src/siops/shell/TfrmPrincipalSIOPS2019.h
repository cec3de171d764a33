#pragma once

#include <functional>
#include <QMainWindow>
#include <QStringList>

class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QAction;
class QToolButton;
class QWidget;
class MenuController;
class TEvFocusColor;
class TEvXPStyle;

// The MDI main window: title panel, side bar, main menu and status bar. Every
// screen is opened from here; the generation and fund-source screens as the
// only, maximised MDI child (ABRE), the others as modal dialogs.
class TfrmPrincipalSIOPS2019 : public QMainWindow
{
    Q_OBJECT

public:
    // arguments as the command line gave them, the program first.
    explicit TfrmPrincipalSIOPS2019(const QStringList &arguments);
    ~TfrmPrincipalSIOPS2019() override;

    // Opens the screen made by create as the only MDI child and stores it in reference,
    // which is cleared when the screen is freed.
    template <typename T>
    void ABRE(T *&reference)
    {
        openChild([] { return new T; }, [&reference](QWidget *child) { reference = static_cast<T *>(child); });
    }
    void openChild(const std::function<QWidget *()> &create, const std::function<void(QWidget *)> &store);

    // The active MDI child when it is visible, else nullptr.
    QWidget *visibleActiveChild() const;
    void closeVisibleActiveChild();

    QToolButton *SpeedButton1 = nullptr; // "Sair"
    QToolButton *spGeraBim = nullptr;
    QToolButton *spGeraAnual = nullptr;
    QWidget *RzGroup4 = nullptr; // the hidden "ANUAL" group
    QWidget *PCenter = nullptr;
    QMdiArea *mdiArea = nullptr;
    QAction *ConversoXML1 = nullptr;
    QMenu *Parmetros2 = nullptr; // "Configurações"
    QMenu *Parmetros1 = nullptr; // "Parâmetros", never shown
    QAction *RelacionamentodaReceitadeDeduoAdmDireta1 = nullptr;
    QLabel *statusPanels[4] = {};
    MenuController *RzMenu = nullptr;
    TEvFocusColor *EvFocusColor1 = nullptr;
    TEvXPStyle *EvXPStyle1 = nullptr;

    // Screens of later steps hook in here; an entry without a hook does nothing.
    struct Screens
    {
        std::function<void()> openBimonthly;      // the bimonthly generation screen through ABRE
        std::function<void()> openFundSources;    // the fund-source relating screen through ABRE
        std::function<void(int page)> openRelate; // the code-relating dialog: 0 revenue, 1 expense, 2 deductions
        std::function<void()> openReports;        // the report dialog
        std::function<void()> openSettings;       // the settings dialog
        std::function<void()> openVinculo;        // the vínculo chooser
        std::function<void()> openAnnual;         // the annual generation screen
        std::function<void()> openConversion;     // the revenue-list conversion window
        // Whether the open child may be closed now (a generation may be running).
        std::function<bool()> childMayClose;
    };
    Screens screens;

    void spGeraBimClick();
    void Relatrio20181Click();
    void SpeedButton1Click();
    void RelacionamentodaFONTSTN1Click();

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void FormCreate();
    void FormShow();
    void buildTitlePanel(QWidget *parent);
    QWidget *buildSideBar();
    void buildMenu();
    void buildStatusBar();
    int countRecordsWithoutSource();
    void sendToFundSources();
    void openRelating(int page);
    QMdiSubWindow *activeSubWindow() const;

    QStringList m_arguments;
    bool m_shown = false;
};

extern TfrmPrincipalSIOPS2019 *frmPrincipalSIOPS2019;
