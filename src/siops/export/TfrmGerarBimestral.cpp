/*
 * Builds the bimonthly generation screen and drives one run. The constructor lays out the title
 * band, the bimester and folder choices and the progress panel, then creates the entity widgets
 * hidden, and only after that creates the TdmGeraBimestral that running() and run() depend on. The
 * first show requested by the program loads the entity, name and folder from the settings.
 * Pressing the button checks the bimester, saves the settings, then checks the year, the folder
 * and, for the sixth bimester, the next year's base; after that, run() gives the progress panel,
 * folder and bimester to the module and calls CALCULA_ARQUIVO with the button disabled.
 */
#include "siops/export/TfrmGerarBimestral.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QStyle>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "data/BaseDados.h"
#include "data/ContasSemRelacionamento.h"
#include "data/GeneralRoutines.h"
#include "platform/MessageService.h"
#include "platform/gui/GuardedAction.h"
#include "siops/common/BimesterCombo.h"
#include "siops/common/GenerationProgress.h"
#include "siops/common/TitleBand.h"
#include "siops/export/SiopsSettings.h"
#include "siops/export/GenerationScreen.h"
#include "siops/export/OutputFolder.h"
#include "siops/export/TdmGeraBimestral.h"
#include "platform/ShortDateFormat.h"

// Set by each constructor, so it names the screen built most recently.
TfrmGerarBimestral *frmGerarBimestral = nullptr;

TfrmGerarBimestral::TfrmGerarBimestral(QWidget *parent)
    : QWidget(parent)
{
    frmGerarBimestral = this;
    setObjectName(QStringLiteral("frmGerarBimestral"));
    setWindowTitle(QStringLiteral("frmGerarBimestral"));
    resize(952, 610);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(createTitle());
    layout->addWidget(createChoices());
    layout->addWidget(createProgress(), 1);
    // The hidden widgets must exist before FormShow and btnGeraArqClick run, because both read
    // edEmpresa and lblNome even though the user never sees them.
    createHidden();

    // Created after the widgets, and running(), closeEvent and run() all dereference it, so it
    // must exist before the screen is shown or closed.
    _dmGera = std::make_unique<TdmGeraBimestral>();
}

TfrmGerarBimestral::~TfrmGerarBimestral()
{
    _dmGera.reset();
    // The global is cleared only while it still names this screen, so a newer screen's pointer
    // survives an older screen's destruction.
    if (frmGerarBimestral == this)
        frmGerarBimestral = nullptr;
}

bool TfrmGerarBimestral::running() const
{
    // The screen keeps no flag of its own; the answer comes from the module.
    return _dmGera->running();
}

// ---- layout ----

QWidget *TfrmGerarBimestral::createTitle()
{
    pTitulo = new TitleBand(QStringLiteral("SIOPS - BIMESTRAL"), 16, this);
    pTitulo->setObjectName(QStringLiteral("pTitulo"));
    pTitulo->setFixedHeight(57);
    pTitulo->caption()->setAlignment(Qt::AlignCenter);
    return pTitulo;
}

QWidget *TfrmGerarBimestral::createChoices()
{
    auto *band = new QWidget(this);
    auto *row = new QHBoxLayout(band);

    auto *RzGroupBox1 = new QGroupBox(QStringLiteral(" Selecione o Bimestre"), band);
    // The combo's bimester() stays empty until the user picks one, and btnGeraArqClick tests that
    // before anything else.
    cboReferencia = new BimesterCombo(RzGroupBox1);
    auto *comboBox = new QVBoxLayout(RzGroupBox1);
    comboBox->addWidget(cboReferencia);
    row->addWidget(RzGroupBox1, 1);

    auto *GroupBox2 = new QGroupBox(QStringLiteral(" Salvo Arquivos em: "), band);
    edCaminho = new QLineEdit(GroupBox2);
    btnAbrir = new QToolButton(GroupBox2);
    btnAbrir->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
    connectGuarded(btnAbrir, &QToolButton::clicked, this, &TfrmGerarBimestral::btnAbrirClick);
    auto *folderRow = new QHBoxLayout(GroupBox2);
    folderRow->addWidget(edCaminho, 1);
    folderRow->addWidget(btnAbrir);
    row->addWidget(GroupBox2, 1);
    return band;
}

QWidget *TfrmGerarBimestral::createProgress()
{
    // There are two status columns, the file name 440 wide and the date 80 wide. The four parts
    // are then stored in the public fields, so code that names them reaches the panel's own
    // widgets.
    progress = new GenerationProgress({{QStringLiteral("Arquivo Gerado"), 440}, {QStringLiteral("Data"), 80}}, this);
    lblStatus = progress->lblStatus();
    lstStatus = progress->lstStatus();
    GParte = progress->GParte();
    GTodos = progress->GTodos();
    btnGeraArq = new QPushButton(QStringLiteral("Gerar Arquivos"), progress);
    connectGuarded(btnGeraArq, &QPushButton::clicked, this, &TfrmGerarBimestral::btnGeraArqClick);
    // The generate button sits in the progress panel's gauge band, not in a band of its own.
    progress->addToGaugeBand(btnGeraArq);
    return progress;
}

void TfrmGerarBimestral::createHidden()
{
    GroupBox4 = new QGroupBox(QStringLiteral(" Entidade Contábil: "), this);
    edEmpresa = new QLineEdit(GroupBox4);
    btnEntidade = new QToolButton(GroupBox4);
    lblNome = new QLabel(QStringLiteral("..."), GroupBox4);
    Label1 = new QLabel(QStringLiteral("* - Deixe o campo entidade sem preencher para Exportar os Dados Consolidados."),
                        this);
    chReceitas = new QCheckBox(QStringLiteral("Exportar Receitas"), this);
    chReceitas->setChecked(true);
    chDespesas = new QCheckBox(QStringLiteral("Exportar Despesas"), this);
    chDespesas->setChecked(true);
    CheckRel = new QCheckBox(QStringLiteral("Imprimir Relatórios"), this);
    btnVisualizar = new QPushButton(QStringLiteral("Visualizar Erros"), this);
    Panel9 = new QWidget(this);
    Memo1 = new QPlainTextEdit(this);
    lstContador = new QWidget(this);
    RzLabel1 = new QLabel(QStringLiteral("SIOPS Versão 1.3.0"), this);
    // Hiding each widget right after creation keeps it out of sight, and as children of the screen
    // they are freed with it.
    for (QWidget *w : std::initializer_list<QWidget *>{GroupBox4, Label1, chReceitas, chDespesas, CheckRel,
                                                       btnVisualizar, Panel9, Memo1, lstContador, RzLabel1})
        w->hide();
}

// ---- handlers ----

void TfrmGerarBimestral::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Only a show requested by the program reloads the settings. Shows that come from the window
    // system, such as restoring a minimised window, leave what the user typed in place.
    if (!event->spontaneous())
        FormShow();
}

void TfrmGerarBimestral::FormShow()
{
    // From now on the program writes its short dates as the generation screens do.
    ShortDateFormat::set(QStringLiteral("dd/MM/yyyy"));
    // The three values read here are the same three that btnGeraArqClick saves, so the hidden
    // entity fields pass through the settings unchanged.
    edEmpresa->setText(SiopsSettings::read(QStringLiteral("EMPRESA")));
    lblNome->setText(SiopsSettings::read(QStringLiteral("NOME")));
    edCaminho->setText(SiopsSettings::read(QStringLiteral("CAMINHO")));
}

void TfrmGerarBimestral::closeEvent(QCloseEvent *event)
{
    // Whether to close or refuse is left to the shared helper, which is told whether the module is
    // running.
    GenerationScreen::close(this, running(), event);
}

void TfrmGerarBimestral::btnAbrirClick()
{
    GenerationScreen::chooseFolder(this, edCaminho);
}

QString TfrmGerarBimestral::folderOf(const QString &path)
{
    return OutputFolder::folderPart(path);
}

bool TfrmGerarBimestral::validFolder() const
{
    // The folder is judged on the edit's text as it stands, whether it was typed or chosen through
    // btnAbrir.
    return OutputFolder::isValid(edCaminho->text());
}

void TfrmGerarBimestral::btnGeraArqClick()
{
    // The checks run in this order, and each failure focuses the control to correct and stops:
    // bimester, year, folder, then the next year's base for the sixth bimester.
    if (!cboReferencia->bimester()) {
        showAttention(QStringLiteral("Escolha o Bimestre de Referência !"), this);
        cboReferencia->setFocus();
        return;
    }
    // The settings are saved before the year and folder checks, so they are written even when
    // those checks stop the run. A run stopped for want of a bimester saves nothing.
    SiopsSettings::save({{QStringLiteral("EMPRESA"), edEmpresa->text()},
                         {QStringLiteral("NOME"), lblNome->text()},
                         {QStringLiteral("CAMINHO"), edCaminho->text()}});
    // Only ANO_EXERCICIO 2019 goes on. Any other year is shown in the message, and focus returns
    // to the bimester combo.
    if (ANO_EXERCICIO != 2019) {
        showAttention(QStringLiteral("Não Disponivel para o Exercício ") + QString::number(ANO_EXERCICIO)
                          + QStringLiteral(" !"),
                      this);
        cboReferencia->setFocus();
        return;
    }
    if (!validFolder()) {
        MensagemBotoes(QStringLiteral("Escolha um Diretório Válido para Salvar o Arquivo !"), MsgDlgType::Information,
                       ButtonOk);
        edCaminho->setFocus();
        return;
    }
    // The sixth bimester also needs the following year's base. With ANO_EXERCICIO 2019 that is
    // YearDatabaseName("2020"), tested through "DS" before anything runs.
    if (cboReferencia->bimester()->isSixth()) {
        const QString nextYear = QString::number(ANO_EXERCICIO + 1);
        if (!TestaConexao(YearDatabaseName(nextYear), QStringLiteral("DS"))) {
            MensagemBotoes(QStringLiteral("Base de ") + nextYear + QStringLiteral(" não encontrada!"),
                           MsgDlgType::Information, ButtonOk);
            return;
        }
        // When ContasSemRelacionamento returns true for that year, the run stops here without a
        // message of this screen's own.
        if (ContasSemRelacionamento(nextYear))
            return;
    }
    run();
}

void TfrmGerarBimestral::run()
{
    // The previous run's list, label and gauges are cleared before the module is handed the panel.
    progress->clear();
    TdmGeraBimestral &module = *_dmGera;
    module.tela = progress;
    module.CAMINHO_ARQUIVO = edCaminho->text();
    // Everything the module reads is set before CALCULA_ARQUIVO: the panel it reports to, the
    // output folder, and the bimester with its year.
    module.setBimester(*cboReferencia->bimester(), ANO_EXERCICIO);

    btnGeraArq->setEnabled(false);
    // The guard re-enables the button whenever run() leaves, whether CALCULA_ARQUIVO returns or
    // throws, so a failed run does not leave the button disabled.
    const auto enableAgain = qScopeGuard([this] { btnGeraArq->setEnabled(true); });
    module.CALCULA_ARQUIVO();
}
