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
#include "data/Funcoes.h"
#include "platform/MessageService.h"
#include "platform/gui/GuardedAction.h"
#include "siops/common/BimesterCombo.h"
#include "siops/common/GenerationProgress.h"
#include "siops/common/TitleBand.h"
#include "siops/export/ConfiguracaoSiops.h"
#include "siops/export/GenerationScreen.h"
#include "siops/export/OutputFolder.h"
#include "siops/export/TdmGeraBimestral.h"
#include "platform/ShortDateFormat.h"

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
    layout->addWidget(criaTitulo());
    layout->addWidget(criaEscolhas());
    layout->addWidget(criaProgresso(), 1);
    criaOcultos();

    _dmGera = std::make_unique<TdmGeraBimestral>();
}

TfrmGerarBimestral::~TfrmGerarBimestral()
{
    _dmGera.reset();
    if (frmGerarBimestral == this)
        frmGerarBimestral = nullptr;
}

bool TfrmGerarBimestral::Executando() const
{
    return _dmGera->Executando();
}

// ---- layout ----

QWidget *TfrmGerarBimestral::criaTitulo()
{
    pTitulo = new TitleBand(QStringLiteral("SIOPS - BIMESTRAL"), 16, this);
    pTitulo->setObjectName(QStringLiteral("pTitulo"));
    pTitulo->setFixedHeight(57);
    pTitulo->caption()->setAlignment(Qt::AlignCenter);
    return pTitulo;
}

QWidget *TfrmGerarBimestral::criaEscolhas()
{
    auto *band = new QWidget(this);
    auto *row = new QHBoxLayout(band);

    auto *RzGroupBox1 = new QGroupBox(QStringLiteral(" Selecione o Bimestre"), band);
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

QWidget *TfrmGerarBimestral::criaProgresso()
{
    progresso = new GenerationProgress({{QStringLiteral("Arquivo Gerado"), 440}, {QStringLiteral("Data"), 80}}, this);
    lblStatus = progresso->lblStatus();
    lstStatus = progresso->lstStatus();
    GParte = progresso->GParte();
    GTodos = progresso->GTodos();
    btnGeraArq = new QPushButton(QStringLiteral("Gerar Arquivos"), progresso);
    connectGuarded(btnGeraArq, &QPushButton::clicked, this, &TfrmGerarBimestral::btnGeraArqClick);
    progresso->addToGaugeBand(btnGeraArq);
    return progresso;
}

void TfrmGerarBimestral::criaOcultos()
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
    for (QWidget *w : std::initializer_list<QWidget *>{GroupBox4, Label1, chReceitas, chDespesas, CheckRel,
                                                       btnVisualizar, Panel9, Memo1, lstContador, RzLabel1})
        w->hide();
}

// ---- handlers ----

void TfrmGerarBimestral::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void TfrmGerarBimestral::FormShow()
{
    // From now on the program writes its short dates as the generation screens do.
    ShortDateFormat::set(QStringLiteral("dd/MM/yyyy"));
    edEmpresa->setText(ConfiguracaoSiops::le(QStringLiteral("EMPRESA")));
    lblNome->setText(ConfiguracaoSiops::le(QStringLiteral("NOME")));
    edCaminho->setText(ConfiguracaoSiops::le(QStringLiteral("CAMINHO")));
}

void TfrmGerarBimestral::closeEvent(QCloseEvent *event)
{
    GenerationScreen::close(this, Executando(), event);
}

void TfrmGerarBimestral::btnAbrirClick()
{
    GenerationScreen::chooseFolder(this, edCaminho);
}

QString TfrmGerarBimestral::pastaDe(const QString &caminho)
{
    return OutputFolder::folderPart(caminho);
}

bool TfrmGerarBimestral::pastaValida() const
{
    return OutputFolder::isValid(edCaminho->text());
}

void TfrmGerarBimestral::btnGeraArqClick()
{
    if (!cboReferencia->bimester()) {
        showAttention(QStringLiteral("Escolha o Bimestre de Referência !"), this);
        cboReferencia->setFocus();
        return;
    }
    ConfiguracaoSiops::grava({{QStringLiteral("EMPRESA"), edEmpresa->text()},
                              {QStringLiteral("NOME"), lblNome->text()},
                              {QStringLiteral("CAMINHO"), edCaminho->text()}});
    if (ANO_EXERCICIO != 2019) {
        showAttention(QStringLiteral("Não Disponivel para o Exercício ") + QString::number(ANO_EXERCICIO)
                          + QStringLiteral(" !"),
                      this);
        cboReferencia->setFocus();
        return;
    }
    if (!pastaValida()) {
        MensagemBotoes(QStringLiteral("Escolha um Diretório Válido para Salvar o Arquivo !"), MsgDlgType::Information,
                       ButtonOk);
        edCaminho->setFocus();
        return;
    }
    if (cboReferencia->bimester()->isSixth()) {
        const QString seguinte = QString::number(ANO_EXERCICIO + 1);
        if (!TestaConexao(NomeBaseAno(seguinte), QStringLiteral("DS"))) {
            MensagemBotoes(QStringLiteral("Base de ") + seguinte + QStringLiteral(" não encontrada!"),
                           MsgDlgType::Information, ButtonOk);
            return;
        }
        if (ContasSemRelacionamento(seguinte))
            return;
    }
    Executa();
}

void TfrmGerarBimestral::Executa()
{
    progresso->clear();
    TdmGeraBimestral &gera = *_dmGera;
    gera.tela = progresso;
    gera.CAMINHO_ARQUIVO = edCaminho->text();
    gera.defineBimestre(*cboReferencia->bimester(), ANO_EXERCICIO);

    btnGeraArq->setEnabled(false);
    const auto enableAgain = qScopeGuard([this] { btnGeraArq->setEnabled(true); });
    gera.CALCULA_ARQUIVO();
}
