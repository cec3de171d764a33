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

    // Opens a screen of class T as the only MDI child and stores it in reference,
    // which is cleared when the screen is freed. The visible child is closed and
    // freed first; when it refuses to close, nothing opens.
    template <typename T>
    void ABRE(T *&reference)
    {
        openChild([] { return new T; }, [&reference](QWidget *child) { reference = static_cast<T *>(child); },
                  [&reference](QWidget *gone) {
                      if (reference == gone)
                          reference = nullptr;
                  });
    }
    void openChild(const std::function<QWidget *()> &create, const std::function<void(QWidget *)> &store,
                   const std::function<void(QWidget *)> &forget);

    // The active MDI child when it is visible, else nullptr.
    QWidget *visibleActiveChild() const;

    // What becomes of a child that agreed to close.
    enum class AfterClose {
        Free,      // deleted at once
        FreeLater, // deleted when control returns to the event loop: the child asked from its own code
        Keep,      // left to the child's own close behaviour
    };
    // Every path that closes the visible active child comes here. The child is
    // asked (its closeEvent may refuse, while a run is under way, or first ask
    // about unsaved changes); false when it refused, and then nothing happens.
    bool closeVisibleActiveChild(AfterClose after = AfterClose::Free);

    QToolButton *SpeedButton1 = nullptr; // "Sair"
    QToolButton *spGeraBim = nullptr;
    QToolButton *spGeraAnual = nullptr;
    QWidget *RzGroupBar1 = nullptr; // the side bar
    QWidget *RzGroup4 = nullptr;    // the hidden "ANUAL" group
    QWidget *PCenter = nullptr;
    QMdiArea *mdiArea = nullptr;
    QAction *ConversoXML1 = nullptr;
    QMenu *Parmetros2 = nullptr;          // "Configurações"
    QMenu *Parmetros1 = nullptr;          // "Parâmetros", never shown
    QAction *Relacionamentoda1 = nullptr; // revenue relating
    QAction *RelacionamentodaReceitadeDeduoAdmDireta1 = nullptr;
    QAction *RelacionamentodaDespesaAdmDireta1 = nullptr;
    QAction *RelacionamentodaFONTSTN1 = nullptr;
    QAction *Relatrio20181 = nullptr; // "Relatórios 2019"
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
    };
    Screens screens;

    void spGeraBimClick();
    void Relatrio20181Click();
    void SpeedButton1Click();
    // Bound to no menu entry: shows the empty "XML" window modally and frees it.
    void GerarArquivoDigital1Click();
    void RelacionamentodaFONTSTN1Click();

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void FormCreate();
    void FormShow();
    void createTitlePanel(QWidget *parent);
    QWidget *createSideBar();
    void createMenu();
    void createStatusBar();
    int countRecordsWithoutSource();
    void sendToFundSources();
    void openRelating(int page);
    void openClientRecord();
    QMdiSubWindow *activeSubWindow() const;

    QStringList m_arguments;
    bool m_shown = false;
};

extern TfrmPrincipalSIOPS2019 *frmPrincipalSIOPS2019;
