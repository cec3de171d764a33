#include "siops/shell/TfrmPrincipalSIOPS2019.h"

#include <QApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QStatusBar>
#include <QIcon>
#include <QToolButton>
#include <QVBoxLayout>

#include "components/MenuController.h"
#include "components/PixelFont.h"
#include "components/SkinExemption.h"
#include "components/TEvFocusColor.h"
#include "components/TEvXPStyle.h"
#include "components/WidgetTag.h"
#include "data/BaseDados.h"
#include "data/ContasSemRelacionamento.h"
#include "data/Funcoes.h"
#include "data/Tdm.h"
#include "data/TfrmAppException.h"
#include "db/Query.h"
#include "platform/ConversionError.h"
#include "platform/ExecutableInfo.h"
#include "platform/MessageService.h"
#include "platform/WindowsPath.h"
#include "siops/common/TfrmAguardeVista.h"

TfrmPrincipalSIOPS2019 *frmPrincipalSIOPS2019 = nullptr;

namespace {

const QString kDesignCaption = QStringLiteral(
    "Gerador de Arquivos - SIOPS - Sistema de Informações sobre Orçamentos Públicos e Saúde");
const QString kSemFonte = QStringLiteral("AND D.fonte_stn is NULL ");
const QColor kTeal(0x00, 0x7F, 0x7F);
const QColor kSideBottom(0x00, 0x7F, 0x80); // $807F00

// The wait window around one step, freed on every path.
class WaitWindow
{
public:
    WaitWindow()
    {
        frmAguardeVista = new TfrmAguardeVista;
        frmAguardeVista->show();
        frmAguardeVista->repaint();
    }
    ~WaitWindow() { release(); }
    void release()
    {
        delete frmAguardeVista;
        frmAguardeVista = nullptr;
    }
};

// Window updates stay locked while a child is made, so it shows at once, maximised.
class UpdatesLock
{
public:
    explicit UpdatesLock(QWidget *window)
        : m_window(window)
    {
        m_window->setUpdatesEnabled(false);
    }
    ~UpdatesLock() { m_window->setUpdatesEnabled(true); }

private:
    QWidget *m_window;
};

QToolButton *sideButton(const QString &caption, const QString &icon, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setText(caption);
    button->setIcon(QIcon(icon));
    button->setIconSize(QSize(32, 32));
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setAutoRaise(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(QStringLiteral("QToolButton { color: white; font-weight: bold; border: none; }"
                                        "QToolButton:hover, QToolButton:pressed { background: #009F9F; }"));
    setTag(button, kSkipTag);
    return button;
}

void handOn(const std::exception &error)
{
    if (frmAppException)
        frmAppException->AppException(error);
}

}

TfrmPrincipalSIOPS2019::TfrmPrincipalSIOPS2019(const QStringList &arguments)
    : m_arguments(arguments)
{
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
    buildTitlePanel(central);
    layout->addWidget(findChild<QWidget *>(QStringLiteral("TitlePanel")));

    auto *body = new QHBoxLayout;
    body->setSpacing(0);
    body->addWidget(buildSideBar());
    PCenter = new QWidget(central);
    PCenter->setObjectName(QStringLiteral("PCenter"));
    PCenter->setAutoFillBackground(true);
    mdiArea = new QMdiArea(central);
    mdiArea->hide();
    body->addWidget(PCenter, 1);
    body->addWidget(mdiArea, 1);
    layout->addLayout(body, 1);
    setCentralWidget(central);

    buildMenu();
    buildStatusBar();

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
        dm->isVisibleActiveChild = [this](QWidget *form) { return form && form == visibleActiveChild(); };
        dm->pressExitButton = [this] { SpeedButton1->click(); };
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

void TfrmPrincipalSIOPS2019::buildTitlePanel(QWidget *parent)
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
    row->addStretch(1);

    SpeedButton1 = sideButton(QStringLiteral("Sair"), QStringLiteral(":/shell/images/sair.png"), panel);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    connect(SpeedButton1, &QToolButton::clicked, this, &TfrmPrincipalSIOPS2019::SpeedButton1Click);
    row->addWidget(SpeedButton1);
}

QWidget *TfrmPrincipalSIOPS2019::buildSideBar()
{
    auto *side = new QWidget;
    side->setObjectName(QStringLiteral("SidePanel"));
    exemptFromSkin(side); // the group bar draws itself
    side->setFixedWidth(128);
    side->setAutoFillBackground(true);
    QPalette palette = side->palette();
    palette.setColor(QPalette::Window, kTeal);
    side->setPalette(palette);

    auto *column = new QVBoxLayout(side);
    column->setContentsMargins(4, 4, 4, 0);
    const auto group = [&](const QString &title, QToolButton *&button, const QString &name) {
        auto *box = new QWidget(side);
        auto *boxLayout = new QVBoxLayout(box);
        boxLayout->setContentsMargins(0, 0, 0, 0);
        auto *header = new QLabel(title, box);
        header->setStyleSheet(QStringLiteral("QLabel { color: white; font-weight: bold; background: #007F7F;"
                                             " border: 1px solid #007F7F; padding: 3px; }"));
        boxLayout->addWidget(header);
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
    bottomPalette.setColor(QPalette::Window, kSideBottom);
    bottom->setPalette(bottomPalette);
    auto *help = new QToolButton(bottom);
    help->setObjectName(QStringLiteral("BitHelp"));
    help->setText(QStringLiteral("Arquivo Ajuda"));
    help->hide();
    column->addWidget(bottom);

    connect(spGeraBim, &QToolButton::clicked, this, &TfrmPrincipalSIOPS2019::spGeraBimClick);
    connect(spGeraAnual, &QToolButton::clicked, this, [this] {
        closeVisibleActiveChild();
        if (screens.openAnnual)
            screens.openAnnual();
    });
    return side;
}

void TfrmPrincipalSIOPS2019::buildMenu()
{
    QMenuBar *bar = menuBar();
    setTag(bar, kSkipTag);

    Parmetros1 = bar->addMenu(QStringLiteral("Parâmetros"));
    Parmetros1->addAction(QStringLiteral("Selecione os Vinculos que Deseja Utilizar"), this, [this] {
        if (screens.openVinculo)
            screens.openVinculo();
    });
    Parmetros1->menuAction()->setVisible(false);

    QMenu *relate = bar->addMenu(QStringLiteral("Relacionamento das Tabelas"));
    relate->addAction(QStringLiteral("Relacionamento da Receita Adm Direta"), this, [this] { openRelating(0); });
    RelacionamentodaReceitadeDeduoAdmDireta1 = relate->addAction(
        QStringLiteral("Relacionamento da Receita de Dedução Adm Direta"), this, [this] { openRelating(2); });
    RelacionamentodaReceitadeDeduoAdmDireta1->setVisible(false);
    relate->addSeparator();
    relate->addAction(QStringLiteral("Relacionamento da Despesa Adm Direta"), this, [this] { openRelating(1); });
    relate->addAction(QStringLiteral("Relacionamento da FONTE STN"), this,
                      &TfrmPrincipalSIOPS2019::RelacionamentodaFONTSTN1Click);

    ConversoXML1 = bar->addAction(QStringLiteral("Conversão XML"), this, [this] {
        closeVisibleActiveChild();
        if (screens.openConversion)
            screens.openConversion();
    });
    ConversoXML1->setVisible(false);

    QMenu *report = bar->addMenu(QStringLiteral("Relatório"));
    report->addAction(QStringLiteral("Relatórios 2019"), this, &TfrmPrincipalSIOPS2019::Relatrio20181Click);

    Parmetros2 = bar->addMenu(QStringLiteral("Configurações"));
    Parmetros2->addAction(QStringLiteral("Parâmetros  Módulo"), this, [this] {
        if (screens.openSettings)
            screens.openSettings();
    });
    Parmetros2->menuAction()->setVisible(false);
}

void TfrmPrincipalSIOPS2019::buildStatusBar()
{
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
    try {
        dm->qrCliente.close();
        dm->qrCliente.open();
        dm->qrCliente.next();
        ANO_EXERCICIO = StrToInt(dm->qrCliente.value(QStringLiteral("MEXER")).toString());
    } catch (const std::exception &error) {
        handOn(error);
    }
}

void TfrmPrincipalSIOPS2019::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (m_shown)
        return;
    m_shown = true;
    try {
        FormShow();
    } catch (const std::exception &error) {
        handOn(error);
    }
}

void TfrmPrincipalSIOPS2019::FormShow()
{
    const QString orcalink = ExecutableInfo::folder() + QStringLiteral("ORCALINK.EXE");
    if (WindowsPath::fileExists(orcalink)) {
        const QDateTime modified = QFileInfo(WindowsPath::toLocal(orcalink)).lastModified().toLocalTime();
        const QLocale locale = QLocale::system();
        setWindowTitle(kDesignCaption + QStringLiteral(" - Atualizado dia ")
                       + locale.toString(modified.date(), QLocale::ShortFormat) + QLatin1Char(' ')
                       + locale.toString(modified.time(), QLocale::LongFormat) + QStringLiteral("   ")
                       + QStringLiteral("Versão : ") + VersaoExe());
    }
    statusPanels[2]->setText(QStringLiteral("Versão : ") + VersaoExe());
    statusPanels[3]->setText(QStringLiteral("Usuário: ") + NOME_USUARIO);

    if (m_arguments.value(2) == QLatin1String("design"))
        ConversoXML1->setVisible(true);
    if (dm && dm->ESTADO == QLatin1String("GO"))
        Parmetros2->menuAction()->setVisible(true);

    if (dm) {
        const QString year = dm->qrCliente.value(QStringLiteral("MEXER")).toString();
        statusPanels[1]->setText(dm->qrCliente.value(QStringLiteral("CLNT1")).toString());
        statusPanels[0]->setText(year);
        spGeraAnual->setText(QStringLiteral("SIOPS BASE ") + year);
        spGeraBim->setText(QStringLiteral("SIOPS BASE ") + year);
        dm->qrCliente.close();
    }
    BASE_SEGUINTE_OK =
        TestaConexao(NomeBaseAno(ANO_EXERCICIO + 1), QStringLiteral("BS"));
}

void TfrmPrincipalSIOPS2019::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

QMdiSubWindow *TfrmPrincipalSIOPS2019::activeSubWindow() const
{
    QMdiSubWindow *active = mdiArea->activeSubWindow();
    if (!active && !mdiArea->subWindowList().isEmpty())
        active = mdiArea->subWindowList().constLast();
    return active;
}

QWidget *TfrmPrincipalSIOPS2019::visibleActiveChild() const
{
    QMdiSubWindow *active = activeSubWindow();
    return active && active->isVisible() ? active->widget() : nullptr;
}

void TfrmPrincipalSIOPS2019::closeVisibleActiveChild()
{
    QMdiSubWindow *active = activeSubWindow();
    if (!active || !active->isVisible())
        return;
    if (QWidget *child = active->widget())
        child->close();
    delete active;
}

void TfrmPrincipalSIOPS2019::openChild(const std::function<QWidget *()> &create,
                                       const std::function<void(QWidget *)> &store)
{
    WaitWindow wait;
    closeVisibleActiveChild();
    UpdatesLock lock(this);
    QWidget *child = create();
    store(child);
    connect(child, &QObject::destroyed, this, [store] { store(nullptr); });
    child->setAttribute(Qt::WA_DeleteOnClose);
    QMdiSubWindow *sub = mdiArea->addSubWindow(child, Qt::FramelessWindowHint);
    sub->setAttribute(Qt::WA_DeleteOnClose);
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
    return query.next() ? query.value(QStringLiteral("TOT_FONT")).toInt() : 0;
}

void TfrmPrincipalSIOPS2019::sendToFundSources()
{
    showAttention(QStringLiteral("Existem Fichas de Despesa que não possuem a Fonte STN, por favor relacione!!"));
    dm->FILTRO_TELA_STN = kSemFonte;
}

void TfrmPrincipalSIOPS2019::spGeraBimClick()
{
    WaitWindow wait;
    if (countRecordsWithoutSource() > 0) {
        sendToFundSources();
        wait.release();
        if (screens.openFundSources)
            screens.openFundSources();
        return;
    }
    if (ContasSemRelacionamento(QString::number(ANO_EXERCICIO)))
        return;
    wait.release();
    if (screens.openBimonthly)
        screens.openBimonthly();
}

void TfrmPrincipalSIOPS2019::Relatrio20181Click()
{
    closeVisibleActiveChild();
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
    dm->FILTRO_TELA_STN.clear();
    if (screens.openFundSources)
        screens.openFundSources();
}

void TfrmPrincipalSIOPS2019::openRelating(int page)
{
    closeVisibleActiveChild();
    if (screens.openRelate)
        screens.openRelate(page);
}

void TfrmPrincipalSIOPS2019::SpeedButton1Click()
{
    if (screens.childMayClose && visibleActiveChild() && !screens.childMayClose())
        return;
    if (visibleActiveChild())
        closeVisibleActiveChild();
    else
        close();
}
