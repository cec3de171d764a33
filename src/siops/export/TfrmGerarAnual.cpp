/*
 * Builds the annual SIOPS export screen and runs the export from it. The constructor stacks a
 * title band, an options panel (folder, collector version, entity, municipality code, section
 * check boxes), the GenerationProgress panel and a button band. A program-made show reloads the
 * fields from SiopsSettings. "Gerar Arquivos" validates them, checks that accounts are related,
 * saves the fields back, fills the AnnualGeneration member and runs the chosen sections, which
 * report through the progress panel. m_running lets closeEvent know a run is under way. The hidden
 * Memo1 collects the problem and solution text written by ESCREVE_ERRO, and "Visualizar Erros"
 * shows it.
 */
#include "siops/export/TfrmGerarAnual.h"

#include <vector>

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QStyle>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "components/Appearance.h"
#include "components/PixelFont.h"
#include "components/TEvGauge.h"
#include "data/InstallationPaths.h"
#include "data/GeneralRoutines.h"
#include "data/Tdm.h"
#include "platform/ConversionError.h"
#include "platform/IniFile.h"
#include "platform/MessageService.h"
#include "platform/gui/GuardedAction.h"
#include "siops/common/GenerationProgress.h"
#include "siops/common/TFrmErros.h"
#include "siops/common/TFrmPesquisaEmpresa.h"
#include "siops/common/TfrmHelp.h"
#include "siops/common/TitleBand.h"
#include "siops/common/WaitWindow.h"
#include "siops/export/AnnualGeneration.h"
#include "siops/export/AnnualImportFile.h"
#include "siops/export/SiopsSettings.h"
#include "siops/export/GenerationScreen.h"
#include "platform/ShortDateFormat.h"

// Set by each constructor, and cleared by the destructor only while it still points at that
// screen, so destroying an older screen leaves a newer one's pointer in place.
TfrmGerarAnual *frmGerarAnual = nullptr;

namespace {

// A group box holding widgets in a row; the one at index widest takes the room left.
QGroupBox *group(const QString &title, QWidget *parent, std::initializer_list<QWidget *> widgets, int widest = 0)
{
    // Example: {edEmpresa, btnEntidade, lblNome} with widest 2 lets lblNome stretch. With the
    // default 0, the first widget stretches, as edCaminho does.
    auto *box = new QGroupBox(title, parent);
    auto *row = new QHBoxLayout(box);
    int index = 0;
    for (QWidget *widget : widgets) {
        // The widgets are created without a parent; the box takes ownership of them here.
        widget->setParent(box);
        row->addWidget(widget, index++ == widest ? 1 : 0);
    }
    return box;
}

void paintWhite(QWidget *widget)
{
    // Without auto-fill the palette's Window color is not painted.
    widget->setAutoFillBackground(true);
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, Qt::white);
    widget->setPalette(palette);
}

} // namespace

TfrmGerarAnual::TfrmGerarAnual(QWidget *parent)
    : QWidget(parent)
    , m_generation(std::make_unique<AnnualGeneration>())
{
    frmGerarAnual = this;
    setObjectName(QStringLiteral("frmGerarAnual"));
    setWindowTitle(QStringLiteral("frmGerarAnual"));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(createTitle());
    QWidget *status = createProgress(); // before the options, which show its status label
    layout->addWidget(createOptions());
    layout->addWidget(status, 1);
    layout->addWidget(createButtonBand());
}

TfrmGerarAnual::~TfrmGerarAnual()
{
    if (frmGerarAnual == this)
        frmGerarAnual = nullptr;
}

// ---- layout ----

QWidget *TfrmGerarAnual::createTitle()
{
    pTitulo = new TitleBand(QStringLiteral("SIOPS - ANUAL"), 16, this);
    pTitulo->setObjectName(QStringLiteral("pTitulo"));
    pTitulo->setFixedHeight(37);
    pTitulo->setBumpBorder(true);
    auto *version = new QLabel(QStringLiteral("Versão: 1.4.0"), pTitulo);
    version->setFont(PixelFont(QStringLiteral("Tahoma"), 11, true));
    version->setAlignment(Qt::AlignRight | Qt::AlignBottom);
    setForeground(version, Appearance::titleCaption);
    pTitulo->addWidget(version);
    return pTitulo;
}

QWidget *TfrmGerarAnual::createOptions()
{
    auto *panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("Panel10"));
    panel->setFixedHeight(163);
    paintWhite(panel);

    // Created parentless; group() reparents them into their boxes.
    edCaminho = new QLineEdit;
    btnAbrir = new QToolButton;
    btnAbrir->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
    connectGuarded(btnAbrir, &QToolButton::clicked, this, &TfrmGerarAnual::btnAbrirClick);

    edVersao = new QLineEdit;
    BitHelp = new QToolButton;
    BitHelp->setText(QStringLiteral("?"));
    BitHelp->setToolTip(QStringLiteral("Como o que preencher?"));
    connectGuarded(BitHelp, &QToolButton::clicked, this, &TfrmGerarAnual::BitHelpClick);

    edEmpresa = new QLineEdit;
    edEmpresa->setFixedWidth(57);
    // Leaving the field empty clears the entity name (edEmpresaExit).
    connectGuarded(edEmpresa, &QLineEdit::editingFinished, this, &TfrmGerarAnual::edEmpresaExit);
    btnEntidade = new QToolButton;
    btnEntidade->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    connectGuarded(btnEntidade, &QToolButton::clicked, this, &TfrmGerarAnual::btnEntidadeClick);
    lblNome = new QLabel;
    lblNome->setFont(PixelFont(QStringLiteral("Tahoma"), 13, true));
    setForeground(lblNome, Appearance::entityName);

    edIBGE = new QLineEdit;

    Label1 =
        new QLabel(QStringLiteral("* - Deixe o campo entidade sem preencher para Exportar os Dados Consolidados."));
    Label1->setFont(PixelFont(QStringLiteral("Tahoma"), 11, true));
    setForeground(Label1, Appearance::consolidatedNote);
    chReceitas = new QCheckBox(QStringLiteral("Exportar Receitas"));
    chReceitas->setChecked(true);
    chDespesas = new QCheckBox(QStringLiteral("Exportar Despesas"));
    chDespesas->setChecked(true);

    auto *grid = new QGridLayout(panel);
    grid->addWidget(group(QStringLiteral(" Salvo Arquivos em: "), panel, {edCaminho, btnAbrir}), 0, 0);
    grid->addWidget(group(QStringLiteral(" Versão do SIOPS:"), panel, {edVersao, BitHelp}), 0, 1);
    grid->addWidget(group(QStringLiteral(" Entidade Contábil: "), panel, {edEmpresa, btnEntidade, lblNome}, 2), 1, 0);
    grid->addWidget(group(QStringLiteral(" Código Município SIOPS:"), panel, {edIBGE}), 1, 1);
    grid->addWidget(Label1, 2, 0);
    auto *sections = new QHBoxLayout;
    sections->addWidget(chReceitas);
    sections->addWidget(chDespesas);
    sections->addStretch(1);
    grid->addLayout(sections, 2, 1);
    // The status label moves out of the progress panel into this panel's last row and spans both
    // columns.
    grid->addWidget(progress->takeLblStatus(), 3, 0, 1, 2);
    grid->setContentsMargins(9, 4, 9, 4);
    grid->setVerticalSpacing(2);
    grid->setColumnStretch(0, 3);
    grid->setColumnStretch(1, 2);
    return panel;
}

QWidget *TfrmGerarAnual::createProgress()
{
    // Column titles and widths of the generated-file list.
    progress = new GenerationProgress({{QStringLiteral("Arquivo Gerado"), 440},
                                       {QStringLiteral("Ocorrência"), 80},
                                       {QStringLiteral("Data"), 80},
                                       {QStringLiteral("Erros"), 45}},
                                      this);
    progress->setObjectName(QStringLiteral("Panel11"));
    paintWhite(progress);
    progress->setGaugeBandHeight(35);
    // These members are pointers into the panel's own widgets, used directly by the run and
    // finishRun.
    lblStatus = progress->lblStatus();
    lstStatus = progress->lstStatus();
    lstStatus->setFont(PixelFont(QStringLiteral("Verdana"), 11));
    GParte = progress->GParte();
    GTodos = progress->GTodos();
    Panel9 = progress->addLegend();
    // Never shown; it only stores error text for "Visualizar Erros".
    Memo1 = new QPlainTextEdit(progress);
    Memo1->hide();
    return progress;
}

QWidget *TfrmGerarAnual::createButtonBand()
{
    auto *strip = new QWidget(this);
    strip->setObjectName(QStringLiteral("Panel5"));
    strip->setFixedHeight(48);
    auto *row = new QHBoxLayout(strip);
    row->setContentsMargins(3, 3, 3, 3);
    btnGeraArq = new QPushButton(QStringLiteral("Gerar Arquivos"), strip);
    btnVisualizar = new QPushButton(QStringLiteral("Visualizar Erros"), strip);
    for (QPushButton *button : {btnGeraArq, btnVisualizar}) {
        button->setFixedSize(146, 42);
        row->addWidget(button);
    }
    row->addStretch(1);
    // Hidden at the start; each run hides it again before it begins.
    btnVisualizar->hide();
    connectGuarded(btnGeraArq, &QPushButton::clicked, this, &TfrmGerarAnual::btnGeraArqClick);
    connectGuarded(btnVisualizar, &QPushButton::clicked, this, &TfrmGerarAnual::btnVisualizarClick);
    return strip;
}

// ---- handlers ----

void TfrmGerarAnual::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Spontaneous shows come from the window system, such as restoring from minimized. Skipping
    // them keeps the user's edits from being overwritten by the saved settings.
    if (!event->spontaneous())
        FormShow();
}

void TfrmGerarAnual::FormShow()
{
    // From now on the program writes its short dates as the generation screens do.
    ShortDateFormat::set(QStringLiteral("dd/MM/yyyy"));
    edEmpresa->setText(SiopsSettings::read(QStringLiteral("EMPRESA")));
    lblNome->setText(SiopsSettings::read(QStringLiteral("NOME")));
    edCaminho->setText(SiopsSettings::read(QStringLiteral("CAMINHO")));
    edIBGE->setText(SiopsSettings::read(QStringLiteral("IBGE")));
    edVersao->setText(SiopsSettings::read(QStringLiteral("VERSAO_ANUAL")));
}

void TfrmGerarAnual::closeEvent(QCloseEvent *event)
{
    // The decision to close, given whether a run is under way, is left to GenerationScreen.
    GenerationScreen::close(this, m_running, event);
}

void TfrmGerarAnual::btnAbrirClick()
{
    GenerationScreen::chooseFolder(this, edCaminho);
}

void TfrmGerarAnual::btnEntidadeClick()
{
    {
        TFrmPesquisaEmpresa lookup(this);
        if (lookup.exec() == QDialog::Accepted) {
            // The fields change only on an accepted lookup; a cancel keeps the current entity.
            edEmpresa->setText(lookup.cdsLocEmpresa.FieldByName(QStringLiteral("EMPRESA")).AsString());
            lblNome->setText(lookup.cdsLocEmpresa.FieldByName(QStringLiteral("NOME")).AsString());
        }
    }
    edEmpresa->setFocus();
}

void TfrmGerarAnual::edEmpresaExit()
{
    if (edEmpresa->text().trimmed().isEmpty())
        lblNome->clear();
}

void TfrmGerarAnual::BitHelpClick()
{
    TfrmHelp help(this);
    help.exec();
}

void TfrmGerarAnual::btnVisualizarClick()
{
    TFrmErros errors; // owned by the application, so the skin draws it
    errors.Memo1()->setPlainText(Memo1->toPlainText());
    errors.exec();
}

// "P" starts a problem block. "S" writes a framed solution followed by a blank line. Any other
// TIPO is ignored.
void TfrmGerarAnual::ESCREVE_ERRO(const QString &MSG, const QString &TIPO)
{
    if (TIPO == QLatin1String("P")) {
        Memo1->appendPlainText(QStringLiteral("====================== PROBLEMA ==================================="));
        Memo1->appendPlainText(MSG);
    } else if (TIPO == QLatin1String("S")) {
        Memo1->appendPlainText(QStringLiteral("SOLUCAO: ----------------------------------------------------------"));
        Memo1->appendPlainText(MSG);
        Memo1->appendPlainText(QStringLiteral("-------------------------------------------------------------------"));
        Memo1->appendPlainText(QString());
    }
}

// ---- the run ----

void TfrmGerarAnual::btnGeraArqClick()
{
    // Disabled first, so the button cannot be clicked again while the run keeps the GUI thread
    // busy.
    btnGeraArq->setEnabled(false);
    btnVisualizar->setEnabled(false);
    m_running = true;
    // However the run ends, the screen is ready for another before an error is told.
    const auto finish = qScopeGuard([this] { finishRun(); });

    AnnualGeneration &generation = *m_generation;
    // The year comes from the MERU section of the ini file, read again on each run.
    generation.ano = IniFile(MeruIniPath()).readString(QStringLiteral("MERU"), QStringLiteral("ano"), QString());
    progress->clear();
    GParte->setProgress(0);
    GTodos->setProgress(0);
    // Repaints at once, since the run holds the GUI thread and no event loop pass would show the
    // cleared panel.
    repaint();
    btnVisualizar->hide();
    Memo1->clear();

    if (edIBGE->text().trimmed().isEmpty()) {
        showAttention(QStringLiteral("Informe o Código do Municípo, Antes de Gerar o Arquivo!"), this);
        edIBGE->setFocus();
        return;
    }
    // The version is SoNumeros of the typed text; an empty result stops the run.
    const QString version = SoNumeros(edVersao->text());
    if (version.isEmpty()) {
        showAttention(QStringLiteral("Informe o Número da Versão do Coletor do SIOPS, Antes de Gerar o Arquivo!"),
                      this);
        edVersao->setFocus();
        return;
    }
    // An empty entity field leaves company empty, which the note label describes as the
    // consolidated export.
    std::optional<qint64> company;
    if (!readEntity(company)) {
        showAttention(QStringLiteral("O Código da Entidade deve conter somente números!"), this);
        edEmpresa->setFocus();
        return;
    }
    const int ano = StrToInt(generation.ano);
    // Settings are saved only after every check has passed, so a refused run keeps the previous
    // saved values.
    if (!checkCounts(QString::number(ano)))
        return;
    SiopsSettings::save({{QStringLiteral("EMPRESA"), edEmpresa->text()},
                         {QStringLiteral("NOME"), lblNome->text()},
                         {QStringLiteral("CAMINHO"), edCaminho->text()},
                         {QStringLiteral("IBGE"), edIBGE->text()},
                         {QStringLiteral("VERSAO_ANUAL"), edVersao->text()}});
    const bool revenues = chReceitas->isChecked();
    const bool expenses = chDespesas->isChecked();

    generation.EMPRESA = company;
    generation.CAMINHO = edCaminho->text();
    generation.IBGE = edIBGE->text();
    generation.infix = AnnualImportFile::infix(ano, version);
    generation.tela = progress;
    // The overall gauge always gets 6 as its maximum, whichever sections are checked.
    GTodos->setMaxValue(6);
    // Revenues add the Revenue file; expenses add Expense, then SubFunction. With both unchecked,
    // an empty list is passed to runSections.
    std::vector<AnnualFileKind> sections;
    if (revenues)
        sections.push_back(AnnualFileKind::Revenue);
    if (expenses)
        sections.insert(sections.end(), {AnnualFileKind::Expense, AnnualFileKind::SubFunction});
    // A false result ends without the success message; the guard still resets the screen.
    if (!generation.runSections(sections))
        return;
    showAttention(QStringLiteral("Arquivos Gerados Com Sucesso!"), this);
}

// Runs only through the scope guard in btnGeraArqClick, on every way out of a run.
void TfrmGerarAnual::finishRun()
{
    GParte->setProgress(0);
    GTodos->setProgress(0);
    lblStatus->clear();
    repaint();
    btnGeraArq->setEnabled(true);
    btnVisualizar->setEnabled(true);
    m_running = false;
}

// Digits only: the number alone goes into the filter, so no text typed here can change what it selects.
bool TfrmGerarAnual::readEntity(std::optional<qint64> &company) const
{
    // Example: "00123" gives 123. "12a" fails. An empty field succeeds with no company. A digit
    // string too long for qint64 fails through toLongLong.
    const QString text = edEmpresa->text().trimmed();
    company.reset();
    if (text.isEmpty())
        return true;
    if (SoNumeros(text) != text)
        return false;
    bool ok = false;
    const qint64 number = text.toLongLong(&ok);
    if (ok)
        company = number;
    return ok;
}

bool TfrmGerarAnual::checkCounts(const QString &ano)
{
    // Only checked sections are counted: revenue relations by year, expense relations without one.
    if (chReceitas->isChecked() && count(AnnualGeneration::revenueCountSql(ano)) == 0) {
        showAttention(QStringLiteral("Nenhuma Conta de Receita foi Relacionada! Acesse o Menu Relacionamento das "
                                     "Tabelas!"),
                      this);
        return false;
    }
    if (chDespesas->isChecked() && count(AnnualGeneration::expenseCountSql()) == 0) {
        showAttention(QStringLiteral("Nenhuma Conta de Despesa foi Relacionada! Acesse o Menu Relacionamento das "
                                     "Tabelas!\r\rNa Ultima versão mudamos a maneira de relacionar as contas de "
                                     "Despesa, favor Relacionar novamente caso já tenha feito essa operação"),
                      this);
        return false;
    }
    return true;
}

int TfrmGerarAnual::count(const QString &sql) const
{
    // The wait window shows for the length of the query and closes with the destructor.
    WaitWindow waiting;
    db::Query &query = dm->qrAux_Atual;
    query.close();
    // The relation check may have left it on the next year's connection.
    query.setConnection(dm->Conexao);
    query.setSql(sql);
    query.open();
    // Reads the TOT column of the first row; with no row the total is 0.
    const int total = query.next() ? query.value(QStringLiteral("TOT")).toInt() : 0;
    query.close();
    return total;
}
