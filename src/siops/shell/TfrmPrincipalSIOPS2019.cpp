/*
 * Builds the program's main window: a black title panel with the exit button, a side bar with the
 * generation buttons, the menu, four status panels, and a centre that shows PCenter until
 * openChild switches it to the MDI area. Screens open through the hooks in screens. openChild
 * places one maximised child at a time, because it first closes the visible child through
 * closeVisibleActiveChild. FormCreate reads the exercise year from the client record. The first
 * show fills the title, the status panels and the button captions. The constructor installs two dm
 * callbacks and the global pointer, and the destructor removes them.
 */
#include "siops/shell/TfrmPrincipalSIOPS2019.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDateTime>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPointer>
#include <QScopeGuard>
#include <QStatusBar>
#include <QIcon>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "components/Appearance.h"
#include "components/HoverToolButton.h"
#include "components/MenuController.h"
#include "components/PixelFont.h"
#include "components/SkinExemption.h"
#include "components/TEvFocusColor.h"
#include "components/TEvXPStyle.h"
#include "components/WidgetTag.h"
#include "data/BaseDados.h"
#include "data/ContasSemRelacionamento.h"
#include "data/GeneralRoutines.h"
#include "data/Tdm.h"
#include "db/Query.h"
#include "platform/ConversionError.h"
#include "platform/ExecutableInfo.h"
#include "platform/MessageService.h"
#include "platform/ShortDateFormat.h"
#include "platform/WindowsPath.h"
#include "platform/gui/GuardedAction.h"
#include "siops/common/WaitWindow.h"
#include "siops/shell/TFXML.h"

// Set by the constructor. The destructor clears it only while it still points at the window being
// destroyed.
TfrmPrincipalSIOPS2019 *frmPrincipalSIOPS2019 = nullptr;

namespace {

const QString kDesignCaption =
    QStringLiteral("Gerador de Arquivos - SIOPS - Sistema de Informações sobre Orçamentos Públicos e Saúde");
// An SQL condition handed to the fund-source screen through dm->FILTRO_TELA_STN. sendToFundSources
// sets it, and the plain menu entry clears it.
const QString kWithoutSource = QStringLiteral("AND D.fonte_stn is NULL ");

// White bold text on the side colours; under the mouse or held down, the hover colour.
QToolButton *sideButton(const QString &caption, const QString &icon, QWidget *parent)
{
    auto *button = new HoverToolButton(parent);
    button->setText(caption);
    button->setIcon(QIcon(icon));
    button->setIconSize(QSize(32, 32));
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setCursor(Qt::PointingHandCursor);
    QPalette palette = button->palette();
    palette.setColor(QPalette::ButtonText, ColorFromBGR(Appearance::sideText));
    button->setPalette(palette);
    QFont font = button->font();
    font.setBold(true);
    button->setFont(font);
    button->setHoverColor(ColorFromBGR(Appearance::sideButtonHover));
    // The focus-colour and XP-style components are given kSkipTag as their skip tag, so they leave
    // this button's own look alone.
    setTag(button, kSkipTag);
    return button;
}

QLabel *groupHeader(const QString &title, QWidget *parent)
{
    auto *header = new QLabel(title, parent);
    header->setAutoFillBackground(true);
    header->setMargin(4);
    QPalette palette = header->palette();
    palette.setColor(QPalette::Window, ColorFromBGR(Appearance::sideGroupHeader));
    palette.setColor(QPalette::WindowText, ColorFromBGR(Appearance::sideText));
    header->setPalette(palette);
    QFont font = header->font();
    font.setBold(true);
    header->setFont(font);
    return header;
}

// A menu entry whose action runs guarded.
template <typename Action>
QAction *entry(QAction *action, Action act)
{
    connectGuarded(action, &QAction::triggered, action, std::move(act));
    return action;
}

// The locale's long time format without its time zone: "14:03:22", not "14:03:22 UTC".
QString longTimeFormatWithoutZone(const QLocale &locale)
{
    // For instance, "HH:mm:ss t" becomes "HH:mm:ss " with the zone letter dropped, and
    // simplified() trims it to "HH:mm:ss".
    const QString format = locale.timeFormat(QLocale::LongFormat);
    QString result;
    bool quoted = false;
    for (const QChar c : format) {
        // The apostrophe itself is kept, so quoted literal text in the format still reads as
        // literal; only a 't' outside quotes is dropped.
        if (c == QLatin1Char('\''))
            quoted = !quoted;
        if (quoted || c != QLatin1Char('t'))
            result += c;
    }
    return result.simplified();
}

// Whether a widget lies inside one of the MDI child screens.
bool insideChildScreen(const QWidget *widget)
{
    // A null widget (nothing has focus) ends the walk at once and gives false, so Esc then closes
    // the main window.
    for (; widget; widget = widget->parentWidget())
        if (qobject_cast<const QMdiSubWindow *>(widget))
            return true;
    return false;
}

}

TfrmPrincipalSIOPS2019::TfrmPrincipalSIOPS2019(const QStringList &arguments)
    : m_arguments(arguments)
{
    // Registers the shell resources so the ":/shell/images/..." paths used below can load.
    Q_INIT_RESOURCE(shell);
    frmPrincipalSIOPS2019 = this;
    setWindowTitle(kDesignCaption);
    QFont font(QStringLiteral("Tahoma"));
    font.setPointSize(8);
    setFont(font);

    auto *central = new QWidget(this);
    auto *layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    createTitlePanel(central);
    // createTitlePanel parents its panel to central under the name "TitlePanel", and the widget is
    // fetched back here by that name.
    layout->addWidget(findChild<QWidget *>(QStringLiteral("TitlePanel")));

    auto *body = new QHBoxLayout;
    body->setSpacing(0);
    body->addWidget(createSideBar());
    PCenter = new QWidget(central);
    PCenter->setObjectName(QStringLiteral("PCenter"));
    PCenter->setAutoFillBackground(true);
    mdiArea = new QMdiArea(central);
    // Stays hidden until openChild hides PCenter and shows the area.
    mdiArea->hide();
    body->addWidget(PCenter, 1);
    body->addWidget(mdiArea, 1);
    layout->addLayout(body, 1);
    setCentralWidget(central);

    createMenu();
    createStatusBar();
    // Like the speed buttons they stand for, these never hold the focus, so a key
    // typed on the main window reaches the window itself.
    for (QToolButton *button : {SpeedButton1, spGeraBim, spGeraAnual})
        button->setFocusPolicy(Qt::NoFocus);

    // The house look; the menu has the menu controller's, tag-99 controls keep their own.
    RzMenu = new MenuController(this);
    RzMenu->attach(menuBar());
    EvFocusColor1 = new TEvFocusColor(this);
    EvFocusColor1->setColor(Colors::clMoneyGreen);
    EvFocusColor1->setChangeFont(false);
    EvFocusColor1->setFont(PixelFont(QStringLiteral("Tahoma"), 11));
    EvFocusColor1->setSkipTag(kSkipTag);
    EvXPStyle1 = new TEvXPStyle(this);
    EvXPStyle1->setSkipTag(kSkipTag);

    if (dm) {
        // The lambdas capture this, which is why the destructor resets both hooks.
        dm->isVisibleActiveChild = [this](QObject *form) { return form && form == visibleActiveChild(); };
        // The exit button's work; the child that asked is still running its own code, so it is freed later.
        dm->pressExitButton = [this] { closeVisibleActiveChild(AfterClose::FreeLater); };
    }
    FormCreate();
}

TfrmPrincipalSIOPS2019::~TfrmPrincipalSIOPS2019()
{
    if (dm) {
        dm->isVisibleActiveChild = nullptr;
        dm->pressExitButton = nullptr;
    }
    if (frmPrincipalSIOPS2019 == this)
        frmPrincipalSIOPS2019 = nullptr;
}

void TfrmPrincipalSIOPS2019::createTitlePanel(QWidget *parent)
{
    auto *panel = new QWidget(parent);
    panel->setObjectName(QStringLiteral("TitlePanel"));
    panel->setFixedHeight(71);
    panel->setAutoFillBackground(true);
    QPalette palette = panel->palette();
    palette.setColor(QPalette::Window, Qt::black);
    panel->setPalette(palette);

    auto *row = new QHBoxLayout(panel);
    row->setContentsMargins(0, 0, 4, 0);
    auto *picture = new QLabel(panel);
    picture->setObjectName(QStringLiteral("Image1"));
    picture->setPixmap(QPixmap(QStringLiteral(":/shell/images/titulo.jpg")));
    picture->setFixedWidth(695);
    row->addWidget(picture);
    auto *entity = new QLabel(panel);
    entity->setObjectName(QStringLiteral("LBLENTIDADE"));
    entity->hide();
    row->addWidget(entity);
    // The stretch pushes the exit button to the right edge.
    row->addStretch(1);

    SpeedButton1 = sideButton(QStringLiteral("Sair"), QStringLiteral(":/shell/images/sair.png"), panel);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    connectGuarded(SpeedButton1, &QToolButton::clicked, this, &TfrmPrincipalSIOPS2019::SpeedButton1Click);
    row->addWidget(SpeedButton1);
}

QWidget *TfrmPrincipalSIOPS2019::createSideBar()
{
    auto *side = new QWidget;
    side->setObjectName(QStringLiteral("SidePanel"));
    RzGroupBar1 = side;
    exemptFromSkin(side); // the group bar draws itself
    side->setFixedWidth(128);
    side->setAutoFillBackground(true);
    QPalette palette = side->palette();
    palette.setColor(QPalette::Window, ColorFromBGR(Appearance::sideBar));
    side->setPalette(palette);

    auto *column = new QVBoxLayout(side);
    column->setContentsMargins(4, 4, 4, 0);
    const auto group = [&](const QString &title, QToolButton *&button, const QString &name) {
        auto *box = new QWidget(side);
        auto *boxLayout = new QVBoxLayout(box);
        boxLayout->setContentsMargins(0, 0, 0, 0);
        boxLayout->addWidget(groupHeader(title, box));
        // A placeholder caption; FormShow replaces it with "SIOPS BASE " and the year from the
        // client record.
        button = sideButton(QStringLiteral("SIOPS BASE 2017"), QStringLiteral(":/shell/images/bimestral.png"), box);
        button->setObjectName(name);
        button->setToolTip(QStringLiteral("Impressão dos Anexos"));
        boxLayout->addWidget(button, 0, Qt::AlignHCenter);
        column->addWidget(box);
        return box;
    };
    group(QStringLiteral("BIMESTRAL"), spGeraBim, QStringLiteral("spGeraBim"));
    RzGroup4 = group(QStringLiteral("ANUAL"), spGeraAnual, QStringLiteral("spGeraAnual"));
    RzGroup4->hide();
    column->addStretch(1);

    auto *bottom = new QWidget(side);
    bottom->setFixedHeight(56);
    bottom->setAutoFillBackground(true);
    QPalette bottomPalette = bottom->palette();
    bottomPalette.setColor(QPalette::Window, ColorFromBGR(Appearance::sideBarBottom));
    bottom->setPalette(bottomPalette);
    auto *help = new QToolButton(bottom);
    help->setObjectName(QStringLiteral("BitHelp"));
    help->setText(QStringLiteral("Arquivo Ajuda"));
    help->hide();
    column->addWidget(bottom);

    connectGuarded(spGeraBim, &QToolButton::clicked, this, &TfrmPrincipalSIOPS2019::spGeraBimClick);
    // Closes the visible child without freeing it (Keep), and opens the annual screen only when
    // that child agreed to close.
    connectGuarded(spGeraAnual, &QToolButton::clicked, this, [this] {
        if (!closeVisibleActiveChild(AfterClose::Keep))
            return;
        if (screens.openAnnual)
            screens.openAnnual();
    });
    return side;
}

void TfrmPrincipalSIOPS2019::createMenu()
{
    QMenuBar *bar = menuBar();
    setTag(bar, kSkipTag);

    Parmetros1 = bar->addMenu(QStringLiteral("Parâmetros"));
    entry(Parmetros1->addAction(QStringLiteral("Selecione os Vinculos que Deseja Utilizar")), [this] {
        if (screens.openVinculo)
            screens.openVinculo();
    });
    Parmetros1->menuAction()->setVisible(false);

    QMenu *relate = bar->addMenu(QStringLiteral("Relacionamento das Tabelas"));
    Relacionamentoda1 =
        entry(relate->addAction(QStringLiteral("Relacionamento da Receita Adm Direta")), [this] { openRelating(0); });
    RelacionamentodaReceitadeDeduoAdmDireta1 =
        entry(relate->addAction(QStringLiteral("Relacionamento da Receita de Dedução Adm Direta")),
              [this] { openRelating(2); });
    RelacionamentodaReceitadeDeduoAdmDireta1->setVisible(false);
    relate->addSeparator();
    RelacionamentodaDespesaAdmDireta1 =
        entry(relate->addAction(QStringLiteral("Relacionamento da Despesa Adm Direta")), [this] { openRelating(1); });
    RelacionamentodaFONTSTN1 = entry(relate->addAction(QStringLiteral("Relacionamento da FONTE STN")),
                                     [this] { RelacionamentodaFONTSTN1Click(); });

    ConversoXML1 = entry(bar->addAction(QStringLiteral("Conversão XML")), [this] {
        if (!closeVisibleActiveChild(AfterClose::Keep))
            return;
        if (screens.openConversion)
            screens.openConversion();
    });
    // Shown by FormShow only when the third command-line item is "design".
    ConversoXML1->setVisible(false);

    QMenu *report = bar->addMenu(QStringLiteral("Relatório"));
    Relatrio20181 = entry(report->addAction(QStringLiteral("Relatórios 2019")), [this] { Relatrio20181Click(); });

    Parmetros2 = bar->addMenu(QStringLiteral("Configurações"));
    entry(Parmetros2->addAction(QStringLiteral("Parâmetros  Módulo")), [this] {
        if (screens.openSettings)
            screens.openSettings();
    });
    // Shown by FormShow only when dm->ESTADO is "GO".
    Parmetros2->menuAction()->setVisible(false);
}

void TfrmPrincipalSIOPS2019::createStatusBar()
{
    // Panel 0 shows the year, 1 the CLNT1 field, 2 the version and 3 the user. The last panel gets
    // stretch 1 and takes the remaining width.
    const int widths[4] = {139, 260, 110, 20};
    for (int i = 0; i < 4; ++i) {
        statusPanels[i] = new QLabel(this);
        statusPanels[i]->setAlignment(Qt::AlignCenter);
        statusPanels[i]->setMinimumWidth(widths[i]);
        statusPanels[i]->setFrameShape(QFrame::StyledPanel);
        statusBar()->addWidget(statusPanels[i], i == 3 ? 1 : 0);
    }
}

void TfrmPrincipalSIOPS2019::FormCreate()
{
    if (!dm)
        return;
    // An error leaves the window usable with the steps that ran.
    runGuarded([this] {
        // Closing first makes openClientRecord reopen the query and read its first row afresh. The
        // record is left open, and FormShow reuses it.
        dm->qrCliente.close();
        openClientRecord();
        ANO_EXERCICIO = StrToInt(dm->qrCliente.value(QStringLiteral("MEXER")).toString());
    });
}

void TfrmPrincipalSIOPS2019::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // Unlike the vínculo dialog, which reloads on every show, this window runs FormShow only on
    // its first show.
    if (m_shown)
        return;
    m_shown = true;
    runGuarded([this] { FormShow(); });
}

void TfrmPrincipalSIOPS2019::FormShow()
{
    RzGroupBar1->setFixedWidth(129);
    // The title gets the last-modified date and time of ORCALINK.EXE in the executable's folder;
    // when that file is absent, the design caption stays.
    const QString orcalink = ExecutableInfo::folder() + QStringLiteral("ORCALINK.EXE");
    if (WindowsPath::fileExists(orcalink)) {
        const QDateTime modified = QFileInfo(WindowsPath::toLocal(orcalink)).lastModified().toLocalTime();
        const QLocale locale = QLocale::system();
        setWindowTitle(kDesignCaption + QStringLiteral(" - Atualizado dia ") + ShortDateFormat::text(modified.date())
                       + QLatin1Char(' ') + locale.toString(modified.time(), longTimeFormatWithoutZone(locale))
                       + QStringLiteral("   ") + QStringLiteral("Versão : ") + VersaoExe());
    }
    statusPanels[2]->setText(QStringLiteral("Versão : ") + VersaoExe());
    statusPanels[3]->setText(QStringLiteral("Usuário: ") + NOME_USUARIO);

    if (dm) {
        // The record is normally still open from FormCreate, so this reuses its current row; it is
        // closed once the fields are read.
        openClientRecord();
        const QString year = dm->qrCliente.value(QStringLiteral("MEXER")).toString();
        statusPanels[1]->setText(dm->qrCliente.value(QStringLiteral("CLNT1")).toString());
        statusPanels[0]->setText(year);
        spGeraAnual->setText(QStringLiteral("SIOPS BASE ") + year);
        spGeraBim->setText(QStringLiteral("SIOPS BASE ") + year);
        dm->qrCliente.close();
    }

    // QStringList::value gives an empty string when there are fewer than three items, so a short
    // command line leaves the entry hidden.
    if (m_arguments.value(2) == QLatin1String("design"))
        ConversoXML1->setVisible(true);
    if (dm && dm->ESTADO == QLatin1String("GO"))
        Parmetros2->menuAction()->setVisible(true);
    // For instance, with ANO_EXERCICIO 2019 this tests the database named for 2020; the result
    // goes to BASE_SEGUINTE_OK.
    BASE_SEGUINTE_OK = TestaConexao(YearDatabaseName(ANO_EXERCICIO + 1), QStringLiteral("BS"));
}

// Opens the client record on its row; one still open stays as it is.
void TfrmPrincipalSIOPS2019::openClientRecord()
{
    if (dm->qrCliente.isOpen())
        return;
    dm->qrCliente.open();
    // Moves onto the first row; whether a row exists is not checked.
    dm->qrCliente.next();
}

void TfrmPrincipalSIOPS2019::keyPressEvent(QKeyEvent *event)
{
    // Esc closes the window when it is typed on the window itself; one that a
    // control of a child screen lets through (a line edit, a list) is not meant for it.
    if (event->key() == Qt::Key_Escape && !insideChildScreen(QApplication::focusWidget())) {
        runGuarded([this] { close(); });
        return;
    }
    QMainWindow::keyPressEvent(event);
}

void TfrmPrincipalSIOPS2019::closeEvent(QCloseEvent *event)
{
    // Keep leaves what becomes of the child to its own close behaviour. A refusal ignores the
    // event, so the main window stays open.
    if (!closeVisibleActiveChild(AfterClose::Keep)) {
        event->ignore();
        return;
    }
    QMainWindow::closeEvent(event);
}

QMdiSubWindow *TfrmPrincipalSIOPS2019::activeSubWindow() const
{
    QMdiSubWindow *active = mdiArea->activeSubWindow();
    // With no active sub-window (QMdiArea reports none while the main window is inactive), the
    // last one in creation order stands in.
    if (!active && !mdiArea->subWindowList().isEmpty())
        active = mdiArea->subWindowList().constLast();
    return active;
}

QWidget *TfrmPrincipalSIOPS2019::visibleActiveChild() const
{
    QMdiSubWindow *active = activeSubWindow();
    // Returns the hosted screen, not its frame.
    return active && active->isVisible() ? active->widget() : nullptr;
}

bool TfrmPrincipalSIOPS2019::closeVisibleActiveChild(AfterClose after)
{
    QMdiSubWindow *active = activeSubWindow();
    // Nothing visible to close counts as success, so the callers go ahead.
    if (!active || !active->isVisible())
        return true;
    // The sub-window passes the close on to its child and refuses when the child does.
    if (!active->close())
        return false;
    if (after == AfterClose::Free)
        delete active;
    else if (after == AfterClose::FreeLater)
        active->deleteLater();
    return true;
}

void TfrmPrincipalSIOPS2019::openChild(const std::function<QWidget *()> &create,
                                       const std::function<void(QWidget *)> &store,
                                       const std::function<void(QWidget *)> &forget)
{
    WaitWindow wait;
    // The default Free deletes the previous child before the new one is made, which keeps at most
    // one child visible.
    if (!closeVisibleActiveChild())
        return;
    // Window updates stay locked while the child is made, so it shows at once, maximised.
    setUpdatesEnabled(false);
    // The guard re-enables updates even when create throws.
    const auto unlock = qScopeGuard([this] { setUpdatesEnabled(true); });
    QWidget *child = create();
    store(child);
    QMdiSubWindow *sub = mdiArea->addSubWindow(child, Qt::FramelessWindowHint);
    // Whether a closed child is freed is the closing path's or the child's decision, not the frame's.
    sub->setAttribute(Qt::WA_DeleteOnClose, false);
    QPointer<QMdiSubWindow> frame(sub);
    // forget clears the caller's stored reference when the child is destroyed by any path, so the
    // reference never outlives the screen.
    connect(child, &QObject::destroyed, this, [this, forget, child, frame] {
        forget(child);
        // A child freed on its own leaves no empty frame behind. The frame is
        // looked at only once control is back in the loop: when the child goes
        // because its frame is being freed, the frame is then gone too.
        QTimer::singleShot(0, this, guarded([frame] {
                               if (frame)
                                   frame->deleteLater();
                           }));
    });
    PCenter->hide();
    mdiArea->show();
    sub->showMaximized();
    mdiArea->setActiveSubWindow(sub);
}

int TfrmPrincipalSIOPS2019::countRecordsWithoutSource()
{
    db::Query query(dm->Conexao);
    query.setSql(QStringLiteral("SELECT DISTINCT COUNT(*) AS TOT_FONT FROM DESDIS D WHERE D.EXTRA = 'N' AND "
                                "D.funcao = '10' AND (D.FONTE_STN IS NULL)"));
    query.open();
    // When no row comes back, the count is taken as zero.
    return query.next() ? query.value(QStringLiteral("TOT_FONT")).toInt() : 0;
}

void TfrmPrincipalSIOPS2019::sendToFundSources()
{
    showAttention(QStringLiteral("Existem Fichas de Despesa que não possuem a Fonte STN, por favor relacione!!"));
    dm->FILTRO_TELA_STN = kWithoutSource;
}

void TfrmPrincipalSIOPS2019::spGeraBimClick()
{
    WaitWindow wait;
    // Expense records lacking a fund source send the user to the fund-source screen, filtered by
    // kWithoutSource, instead of generation.
    if (countRecordsWithoutSource() > 0) {
        sendToFundSources();
        // The wait window is released before a screen opens.
        wait.release();
        if (screens.openFundSources)
            screens.openFundSources();
        return;
    }
    // When this reports unrelated accounts, nothing opens.
    if (ContasSemRelacionamento(QString::number(ANO_EXERCICIO)))
        return;
    wait.release();
    if (screens.openBimonthly)
        screens.openBimonthly();
}

void TfrmPrincipalSIOPS2019::Relatrio20181Click()
{
    // Unlike spGeraBimClick, this closes and frees the visible child itself, because the report
    // hook is a dialog and does not go through ABRE.
    if (!closeVisibleActiveChild())
        return;
    if (countRecordsWithoutSource() > 0) {
        sendToFundSources();
        if (screens.openFundSources)
            screens.openFundSources();
        return;
    }
    if (screens.openReports)
        screens.openReports();
}

void TfrmPrincipalSIOPS2019::RelacionamentodaFONTSTN1Click()
{
    // Clearing the filter opens the fund-source screen over all records, not only those without a
    // source.
    dm->FILTRO_TELA_STN.clear();
    if (screens.openFundSources)
        screens.openFundSources();
}

void TfrmPrincipalSIOPS2019::openRelating(int page)
{
    if (!closeVisibleActiveChild())
        return;
    if (screens.openRelate)
        screens.openRelate(page);
}

void TfrmPrincipalSIOPS2019::GerarArquivoDigital1Click()
{
    // Created on the stack, so the window is freed when exec() returns.
    TFXML FXML(this);
    FXML.exec();
}

void TfrmPrincipalSIOPS2019::SpeedButton1Click()
{
    // With a child visible, the exit button closes and frees that child; only when none is visible
    // does it close the window.
    if (visibleActiveChild())
        closeVisibleActiveChild();
    else
        close();
}
