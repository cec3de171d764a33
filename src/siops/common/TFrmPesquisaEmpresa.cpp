#include "siops/common/TFrmPesquisaEmpresa.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "components/WidgetTag.h"
#include "components/ColorFromBGR.h"
#include "components/PixelFont.h"
#include "data/Tdm.h"
#include "siops/common/DataSetGridModel.h"

TFrmPesquisaEmpresa *FrmPesquisaEmpresa = nullptr;

namespace {

void paintGrid(QTableView *grid)
{
    grid->setFont(PixelFont(QStringLiteral("Tahoma"), 11));
    QPalette palette = grid->palette();
    palette.setColor(QPalette::Base, ColorFromBGR(0xE6EFEF));
    palette.setColor(QPalette::AlternateBase, ColorFromBGR(0xEFF7F7));
    palette.setColor(QPalette::Text, Qt::black);
    palette.setColor(QPalette::Highlight, ColorFromBGR(0x9CDEF7));
    palette.setColor(QPalette::HighlightedText, Qt::black);
    palette.setColor(QPalette::Inactive, QPalette::Highlight, ColorFromBGR(0x9CDEF7));
    palette.setColor(QPalette::Inactive, QPalette::HighlightedText, Qt::black);
    grid->setPalette(palette);
    grid->setAlternatingRowColors(true);
    grid->horizontalHeader()->setStyleSheet(QStringLiteral(
        "QHeaderView::section { color: white; border: 1px solid #336273;"
        " background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #53A6A7, stop:1 #408080); }"));
}

}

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

    m_model = new DataSetGridModel(cdsLocEmpresa,
                                    {{QStringLiteral("EMPRESA"), QStringLiteral("EMPRESA")},
                                     {QStringLiteral("NOME"), QStringLiteral("NOME")}},
                                    this);
    m_grid = new QTableView(this);
    m_grid->setObjectName(QStringLiteral("gridpesquisa"));
    setTag(m_grid, kSkipTag);
    m_grid->setModel(m_model);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setColumnWidth(1, 413);
    m_grid->verticalHeader()->setDefaultSectionSize(18);
    paintGrid(m_grid);
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current) { m_model->moveCursorTo(current.row()); });
    connect(m_grid, &QTableView::doubleClicked, this, [this] { m_btnOk->click(); });

    m_btnOk = new QPushButton(QStringLiteral("&Ok"), this);
    m_btnOk->setDefault(true);
    m_btnOk->setFixedHeight(35);
    connect(m_btnOk, &QPushButton::clicked, this, &QDialog::accept);
    m_bitBtn1 = new QPushButton(QStringLiteral("&Cancela"), this);
    m_bitBtn1->setFixedHeight(35);
    connect(m_bitBtn1, &QPushButton::clicked, this, &QDialog::reject);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_btnOk);
    buttons->addWidget(m_bitBtn1);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 3);
    layout->addWidget(m_grid, 1);
    layout->addLayout(buttons);
}

TFrmPesquisaEmpresa::~TFrmPesquisaEmpresa()
{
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
    cdsLocEmpresa.Open();
    if (m_model->rowCount() > 0)
        m_grid->selectRow(0);
}
