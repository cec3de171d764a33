#include "siops/export/TfrmGerarBimestral.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "components/WidgetTag.h"
#include "components/PixelFont.h"
#include "components/TEvGauge.h"
#include "components/TEvGradient.h"
#include "data/BaseDados.h"
#include "data/ContasSemRelacionamento.h"
#include "data/Funcoes.h"
#include "platform/MessageService.h"
#include "platform/WindowsPath.h"
#include "siops/export/ConfiguracaoSiops.h"
#include "siops/export/SeletorPasta.h"
#include "siops/export/TdmGeraBimestral.h"

TfrmGerarBimestral *frmGerarBimestral = nullptr;

namespace {

const char *const kBimestres[] = {
    "1º Bimestre (Janeiro -  Fevereiro)", "2º Bimestre (Março - Abril)",      "3º Bimestre (Maio - Junho)",
    "4º Bimestre (Julho - Agosto)",       "5º Bimestre (Setembro - Outubro)", "6º Bimestre (Novembro - Dezembro)",
};

TEvGauge *criaGauge(QWidget *parent)
{
    auto *gauge = new TEvGauge(parent);
    gauge->setGaugeStyle(TEvGauge::TEvGaugeStyle::gsBar);
    gauge->setBoxColor(Colors::clTeal);
    gauge->setShowPercent(true);
    gauge->setBevelStyle(TEvGauge::TEvGaugeBevel::bvNone);
    gauge->setAutoSize(false);
    gauge->setProgress(0);
    setTag(gauge, kSkipTag);
    gauge->setFixedHeight(18);
    return gauge;
}

} // namespace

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
    layout->addWidget(criaStatus(), 1);
    layout->addWidget(criaRodape());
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
    pTitulo = new TEvGradient(this);
    pTitulo->setBeginColor(0x808040);
    pTitulo->setEndColor(0xA7A653);
    pTitulo->setFixedHeight(57);
    auto *caption = new QLabel(QStringLiteral("SIOPS - BIMESTRAL"), pTitulo);
    caption->setFont(PixelFont(QStringLiteral("Tahoma"), 16, true));
    caption->setStyleSheet(QStringLiteral("color: %1; background: transparent;")
                               .arg(ColorFromBGR(Colors::clMoneyGreen).name()));
    auto *row = new QHBoxLayout(pTitulo);
    row->addStretch();
    row->addWidget(caption);
    row->addStretch();
    return pTitulo;
}

QWidget *TfrmGerarBimestral::criaEscolhas()
{
    auto *band = new QWidget(this);
    auto *row = new QHBoxLayout(band);

    auto *RzGroupBox1 = new QGroupBox(QStringLiteral(" Selecione o Bimestre"), band);
    cboReferencia = new QComboBox(RzGroupBox1);
    cboReferencia->setFont(PixelFont(QStringLiteral("Courier New"), 13, true));
    for (const char *item : kBimestres)
        cboReferencia->addItem(QString::fromUtf8(item));
    cboReferencia->setPlaceholderText(QStringLiteral(" <Escolha o Mês>"));
    cboReferencia->setCurrentIndex(-1);
    cboReferencia->setMaxVisibleItems(12);
    cboReferencia->installEventFilter(this);
    auto *comboBox = new QVBoxLayout(RzGroupBox1);
    comboBox->addWidget(cboReferencia);
    row->addWidget(RzGroupBox1, 1);

    auto *GroupBox2 = new QGroupBox(QStringLiteral(" Salvo Arquivos em: "), band);
    edCaminho = new QLineEdit(GroupBox2);
    btnAbrir = new QToolButton(GroupBox2);
    btnAbrir->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
    connect(btnAbrir, &QToolButton::clicked, this, [this] { btnAbrirClick(); });
    auto *folderRow = new QHBoxLayout(GroupBox2);
    folderRow->addWidget(edCaminho, 1);
    folderRow->addWidget(btnAbrir);
    row->addWidget(GroupBox2, 1);
    return band;
}

QWidget *TfrmGerarBimestral::criaStatus()
{
    auto *panel = new QWidget(this);
    auto *column = new QVBoxLayout(panel);
    lblStatus = new QLabel(QStringLiteral("..."), panel);
    lblStatus->setFont(PixelFont(QStringLiteral("Verdana"), 11, true));
    lblStatus->setStyleSheet(QStringLiteral("color: gray;"));
    column->addWidget(lblStatus);

    lstStatus = new QTreeWidget(panel);
    lstStatus->setHeaderLabels({QStringLiteral("Arquivo Gerado"), QStringLiteral("Data")});
    lstStatus->setColumnWidth(0, 440);
    lstStatus->setColumnWidth(1, 80);
    lstStatus->setRootIsDecorated(false);
    lstStatus->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lstStatus->setSelectionBehavior(QAbstractItemView::SelectRows);
    lstStatus->setFrameShape(QFrame::NoFrame);
    column->addWidget(lstStatus, 1);
    return panel;
}

QWidget *TfrmGerarBimestral::criaRodape()
{
    auto *band = new QWidget(this);
    band->setAutoFillBackground(true);
    QPalette palette = band->palette();
    palette.setColor(QPalette::Window, ColorFromBGR(Colors::clTeal));
    band->setPalette(palette);
    auto *row = new QHBoxLayout(band);
    auto *gauges = new QVBoxLayout;
    GParte = criaGauge(band);
    GTodos = criaGauge(band);
    gauges->addWidget(GParte);
    gauges->addWidget(GTodos);
    row->addLayout(gauges, 1);
    btnGeraArq = new QPushButton(QStringLiteral("Gerar Arquivos"), band);
    connect(btnGeraArq, &QPushButton::clicked, this, [this] { btnGeraArqClick(); });
    row->addWidget(btnGeraArq);
    return band;
}

void TfrmGerarBimestral::criaOcultos()
{
    GroupBox4 = new QGroupBox(QStringLiteral(" Entidade Contábil: "), this);
    edEmpresa = new QLineEdit(GroupBox4);
    btnEntidade = new QToolButton(GroupBox4);
    lblNome = new QLabel(QStringLiteral("..."), GroupBox4);
    Label1 = new QLabel(QStringLiteral("* - Deixe o campo entidade sem preencher para Exportar os Dados Consolidados."), this);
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
    for (QWidget *w : std::initializer_list<QWidget *>{GroupBox4, Label1, chReceitas, chDespesas, CheckRel, btnVisualizar,
                                                       Panel9, Memo1, lstContador, RzLabel1})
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
    edEmpresa->setText(ConfiguracaoSiops::le(QStringLiteral("EMPRESA")));
    lblNome->setText(ConfiguracaoSiops::le(QStringLiteral("NOME")));
    edCaminho->setText(ConfiguracaoSiops::le(QStringLiteral("CAMINHO")));
}

void TfrmGerarBimestral::closeEvent(QCloseEvent *event)
{
    // The run works through this screen's widgets and module until it returns.
    if (Executando()) {
        showAttention(QStringLiteral("Aguarde o término da geração dos arquivos!"), this);
        event->ignore();
        return;
    }
    setAttribute(Qt::WA_DeleteOnClose);
    QWidget::closeEvent(event);
}

bool TfrmGerarBimestral::eventFilter(QObject *watched, QEvent *event)
{
    // The bimester is chosen with the mouse only: every key in the combo is dropped.
    if (watched == cboReferencia && (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease))
        return true;
    return QWidget::eventFilter(watched, event);
}

void TfrmGerarBimestral::btnAbrirClick()
{
    const QString pasta = SeletorPasta::escolhe(this, QStringLiteral("Selecione o Diretório"), edCaminho->text());
    if (pasta.isEmpty())
        return;
    edCaminho->setText(pasta.endsWith(QLatin1Char('/')) ? pasta : pasta + QLatin1Char('/'));
}

QString TfrmGerarBimestral::pastaDe(const QString &caminho)
{
    qsizetype fim = -1;
    for (const QChar separador : {QLatin1Char('/'), QLatin1Char('\\'), QLatin1Char(':')})
        fim = std::max(fim, caminho.lastIndexOf(separador));
    return caminho.left(fim + 1);
}

bool TfrmGerarBimestral::pastaValida() const
{
    const QString pasta = pastaDe(edCaminho->text());
    return !pasta.isEmpty() && WindowsPath::directoryExists(pasta);
}

void TfrmGerarBimestral::btnGeraArqClick()
{
    if (cboReferencia->currentIndex() < 0) {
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
    if (cboReferencia->currentIndex() == 5) {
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
    lblStatus->clear();
    lstStatus->clear();
    const QString referencia = cboReferencia->currentText();
    const int bimestre = referencia.left(1).toInt();
    const QString ano = QString::number(ANO_EXERCICIO);
    const int mes = 2 * bimestre;

    TdmGeraBimestral &gera = *_dmGera;
    gera.tela = TTela{};
    gera.tela.edEmpresa = edEmpresa;
    gera.tela.lblGerando = lblStatus;
    gera.tela.lstStatus = lstStatus;
    gera.tela.Gtodos = GTodos;
    gera.tela.Gparte = GParte;
    gera.tela.ilst = nullptr;
    gera.CAMINHO_ARQUIVO = edCaminho->text();
    gera.DATA_INICIAL = QStringLiteral("01.01.") + ano;
    gera.DATA_FINAL = QStringLiteral("%1.%2.%3")
                          .arg(UltimoDiaMes(mes, ANO_EXERCICIO), 2, 10, QLatin1Char('0'))
                          .arg(mes, 2, 10, QLatin1Char('0'))
                          .arg(ano);
    gera.BIMESTRE_REF = referencia.left(2) + QStringLiteral("_Bimestre_");

    btnGeraArq->setEnabled(false);
    gera.CALCULA_ARQUIVO();
    btnGeraArq->setEnabled(true);
}
