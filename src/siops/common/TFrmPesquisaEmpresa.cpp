/*
 * A modal lookup over TABEMPRESA. The constructor points cdsLocEmpresa at a provider on
 * dm->Conexao, with a fixed select ordered by NOME. It then builds a striped DataSetGrid over that
 * dataset, with OK and Cancel buttons below. The dataset is not opened here: showEvent calls
 * FormShow on every show, which opens it and makes the first row current. The destructor closes
 * it. Each instance registers itself in the global FrmPesquisaEmpresa.
 */
#include "siops/common/TFrmPesquisaEmpresa.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "components/Appearance.h"
#include "components/PixelFont.h"
#include "data/Tdm.h"
#include "platform/gui/GuardedAction.h"

// Set by each constructor. The destructor clears it only while it still points at the dialog being
// destroyed, so a newer dialog keeps its registration.
TFrmPesquisaEmpresa *FrmPesquisaEmpresa = nullptr;

namespace {

// Rows striped by record number; the current row stands out.
DataSetGrid::CellStyle cellStyle(const DataSetGrid::Cell &cell)
{
    // Called for each cell. Text is always black. A selected cell takes the selected-row colour;
    // any other cell is striped by record number, so record 3 gets lookupOddRow and record 4 gets
    // lookupEvenRow.
    DataSetGrid::CellStyle style;
    style.text = Qt::black;
    if (cell.selected())
        style.background = ColorFromBGR(Appearance::lookupSelectedRow);
    else
        style.background = ColorFromBGR(cell.recNo() % 2 != 0 ? Appearance::lookupOddRow : Appearance::lookupEvenRow);
    return style;
}

}

// dspLocEmpresa is built on dm->Conexao in the initializer list, so dm must already exist when the
// dialog is created.
TFrmPesquisaEmpresa::TFrmPesquisaEmpresa(QWidget *parent)
    : QDialog(parent)
    , dspLocEmpresa(dm->Conexao)
{
    FrmPesquisaEmpresa = this;
    setWindowTitle(QStringLiteral("Pesquisa de Empresas"));
    resize(512, 297);

    cdsLocEmpresa.setName(QStringLiteral("cdsLocEmpresa"));
    cdsLocEmpresa.setProvider(&dspLocEmpresa);
    cdsLocEmpresa.setCommandText(QStringLiteral("select EMPRESA, NOME, CODAUDESP \nfrom TABEMPRESA \norder by NOME"));

    // The grid is built only after the dataset's provider and statement are set. EMPRESA keeps the
    // grid's default width; NOME is 413 pixels wide.
    m_grid = std::make_unique<DataSetGrid>(
        cdsLocEmpresa,
        std::vector<DataSetGrid::Column>{{QStringLiteral("EMPRESA"), QStringLiteral("EMPRESA")},
                                         {QStringLiteral("NOME"), QStringLiteral("NOME"), 413}},
        this);
    m_grid->setObjectName(QStringLiteral("gridpesquisa"));
    m_grid->setFont(PixelFont(QStringLiteral("Tahoma"), 11));
    m_grid->setCellStyler(cellStyle);
    DataSetGrid::TitleLook titles;
    titles.fixed = Appearance::lookupFixed;
    m_grid->setTitleLook(titles);
    // The view's Base colour is the odd-row colour, so the empty area below the last row matches
    // the striping.
    QPalette palette = m_grid->palette();
    palette.setColor(QPalette::Base, ColorFromBGR(Appearance::lookupOddRow));
    m_grid->setPalette(palette);
    // The lambda reads m_btnOk, which is assigned a few lines below; no double-click can arrive
    // before the constructor ends.
    connectGuarded(m_grid.get(), &QTableView::doubleClicked, this, [this] { m_btnOk->click(); });

    m_btnOk = new QPushButton(QStringLiteral("&Ok"), this);
    // As the default button, OK is also pressed by Enter, so Enter accepts the dialog with the
    // current row.
    m_btnOk->setDefault(true);
    m_btnOk->setFixedHeight(35);
    connectGuarded(m_btnOk, &QPushButton::clicked, this, &QDialog::accept);
    m_bitBtn1 = new QPushButton(QStringLiteral("&Cancela"), this);
    m_bitBtn1->setFixedHeight(35);
    connectGuarded(m_bitBtn1, &QPushButton::clicked, this, &QDialog::reject);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_btnOk);
    buttons->addWidget(m_bitBtn1);
    auto *layout = new QVBoxLayout(this);
    // No margins except 3 pixels under the button row; the grid takes all the stretch.
    layout->setContentsMargins(0, 0, 0, 3);
    layout->addWidget(m_grid.get(), 1);
    layout->addLayout(buttons);
}

TFrmPesquisaEmpresa::~TFrmPesquisaEmpresa()
{
    // Closed here, while the grid still exists; the grid member is destroyed after this body runs.
    cdsLocEmpresa.Close();
    if (FrmPesquisaEmpresa == this)
        FrmPesquisaEmpresa = nullptr;
}

void TFrmPesquisaEmpresa::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    FormShow();
}

void TFrmPesquisaEmpresa::FormShow()
{
    // After opening, an empty table leaves no row selected, and OK then accepts with no entity.
    cdsLocEmpresa.Open();
    if (m_grid->model()->rowCount() > 0)
        m_grid->selectRow(0);
}
