#include "siops/relate/TFrmFonteSTN.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include "components/Appearance.h"
#include "components/PixelFont.h"
#include "data/Funcoes.h"
#include "data/Tdm.h"
#include "data/TextUtil.h"
#include "platform/gui/GuardedAction.h"
#include "siops/common/PlainButton.h"
#include "siops/common/TitleBand.h"
#include "siops/relate/FonteSTNValida.h"

TFrmFonteSTN *FrmFonteSTN = nullptr;

namespace {

const QString kFonte = QStringLiteral("FONTE_STN");

// Unfilled positions show as blanks, which the search turns into "any digit".
const QString kMascaraCurta = QStringLiteral("0.000");
const QString kMascaraLonga = QStringLiteral("0.000.0000");

}

TFrmFonteSTN::TFrmFonteSTN(QWidget *parent)
    : QDialog(parent)
    , dspFonteSTN(dm->Conexao)
{
    FrmFonteSTN = this;
    setObjectName(QStringLiteral("FrmFonteSTN"));
    setFont(PixelFont(QStringLiteral("Tahoma"), 11));
    resize(640, 460);

    CDSFonteSTN.setName(QStringLiteral("CDSFonteSTN"));
    CDSFonteSTN.setProvider(&dspFonteSTN);
    CDSFonteSTN.setCommandText(QStringLiteral("SELECT * FROM FONTE_STN ORDER BY FONTE_STN"));

    pTitulo = new TitleBand(QStringLiteral("   PESQUISA TABELA DE FONTE DE RECURSO STN"), 15, this);
    pTitulo->setFixedHeight(32);

    m_grid = std::make_unique<DataSetGrid>(
        CDSFonteSTN,
        std::vector<DataSetGrid::Column>{{kFonte, kFonte, 90}, {QStringLiteral("NOME"), QStringLiteral("NOME"), 500}},
        this);
    m_grid->setObjectName(QStringLiteral("gridpesquisa"));
    m_grid->setCellStyler([](const DataSetGrid::Cell &cell) {
        return cellStyle(cell.recNo(), FonteSTNValida(cell.text(kFonte)), cell.selected());
    });
    connectGuarded(m_grid.get(), &QAbstractItemView::doubleClicked, this, [this] { btnConfirmar->click(); });

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 4);
    layout->addWidget(pTitulo);
    layout->addWidget(criaBusca());
    layout->addWidget(m_grid.get(), 1);
    layout->addWidget(criaBotoes());
}

TFrmFonteSTN::~TFrmFonteSTN()
{
    m_grid.reset();
    CDSFonteSTN.Close();
    if (FrmFonteSTN == this)
        FrmFonteSTN = nullptr;
}

QWidget *TFrmFonteSTN::criaBusca()
{
    auto *band = new QGroupBox(QStringLiteral("Localizar por"), this);
    editcodigo = new QLineEdit(band);
    editcodigo->setObjectName(QStringLiteral("editcodigo"));
    editcodigo->setFixedWidth(110);
    auto *codigo = new QLabel(QStringLiteral("Código"), band);
    codigo->setBuddy(editcodigo);

    Editnome = new QLineEdit(band);
    Editnome->setObjectName(QStringLiteral("Editnome"));
    Editnome->setToolTip(QStringLiteral("Para pesquisar a palavra em qualquer lugar do texto \n"
                                        "digite  a tecla \";\" (ponto e virgula) antes da palavra a ser pesquisada."));
    auto *descricao = new QLabel(QStringLiteral("Descrição"), band);
    descricao->setBuddy(Editnome);

    Btnlocaliza = plainButton(QStringLiteral("&Localizar"), band);

    auto *grid = new QGridLayout(band);
    grid->addWidget(codigo, 0, 0);
    grid->addWidget(descricao, 0, 1);
    grid->addWidget(editcodigo, 1, 0);
    grid->addWidget(Editnome, 1, 1);
    grid->addWidget(Btnlocaliza, 1, 2);
    grid->setColumnStretch(1, 1);

    connectGuarded(Btnlocaliza, &QPushButton::clicked, this, &TFrmFonteSTN::BtnlocalizaClick);
    connectGuarded(editcodigo, &QLineEdit::editingFinished, this, &TFrmFonteSTN::editcodigoExit);
    editcodigo->installEventFilter(this);
    Editnome->installEventFilter(this);
    return band;
}

QWidget *TFrmFonteSTN::criaBotoes()
{
    auto *band = new QWidget(this);
    btnConfirmar = plainButton(QStringLiteral("&Confirmar"), band);
    btnCancelar = plainButton(QStringLiteral("Cancela&r"), band);
    auto *row = new QHBoxLayout(band);
    row->setContentsMargins(6, 0, 6, 0);
    row->addStretch(1);
    row->addWidget(btnConfirmar);
    row->addWidget(btnCancelar);
    connectGuarded(btnConfirmar, &QPushButton::clicked, this, &QDialog::accept);
    connectGuarded(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
    return band;
}

void TFrmFonteSTN::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void TFrmFonteSTN::FormShow()
{
    dm->CaptionForm(this);
    CDSFonteSTN.Close();
    abreFontes();
    dm->qrCliente.close();
    dm->qrCliente.open();
    dm->qrCliente.next();
    const int exercicio = dm->qrCliente.value(QStringLiteral("MEXER")).toInt();
    editcodigo->setInputMask(exercicio < 2019 ? kMascaraCurta : kMascaraLonga);
    if (CDSFonteSTN.RecordCount() > 0)
        m_grid->selectRow(0);
}

// Every opening leaves out the two codes of resources no longer in use.
void TFrmFonteSTN::CDSFonteSTNBeforeOpen()
{
    CDSFonteSTN.setFilter(QStringLiteral("FONTE_STN <> '1.970.0000' and FONTE_STN <> '2.970.0000' "));
    CDSFonteSTN.setFiltered(true);
}

void TFrmFonteSTN::abreFontes()
{
    CDSFonteSTNBeforeOpen();
    CDSFonteSTN.Open();
}

// The digits typed go back into the mask from the left: "1.   .3" becomes "1.3  .    ".
void TFrmFonteSTN::editcodigoExit()
{
    editcodigo->setText(RetiraPontos(editcodigo->text()));
}

QString TFrmFonteSTN::whereFor(const QString &codeDisplay, const QString &description)
{
    QStringList condicoes;
    const QString codigo = codeDisplay.trimmed();
    if (codigo != QLatin1String(".") && codigo != QLatin1String(".   ."))
        condicoes << QStringLiteral("FONTE_STN like '") + text::quoted(TrocaEspacos(codeDisplay).trimmed())
                         + QStringLiteral("%' ");
    if (!description.trimmed().isEmpty())
        condicoes << QStringLiteral("(") + MontaLike(QStringLiteral("NOME"), description)
                         + QStringLiteral(" OR UPPER(NOME) LIKE '%") + text::quoted(description)
                         + QStringLiteral("%')");
    QString where;
    for (qsizetype i = 0; i < condicoes.size(); ++i)
        where += (i == 0 ? QStringLiteral(" WHERE ") : QStringLiteral(" AND ")) + condicoes[i];
    return where;
}

void TFrmFonteSTN::BtnlocalizaClick()
{
    const QString where = whereFor(editcodigo->displayText(), Editnome->text());
    CDSFonteSTN.Close();
    CDSFonteSTN.setCommandText(QStringLiteral("SELECT * FROM FONTE_STN ") + where
                               + QStringLiteral(" ORDER BY FONTE_STN ASCENDING "));
    abreFontes();
}

DataSetGrid::CellStyle TFrmFonteSTN::cellStyle(int recNo, bool valid, bool selected)
{
    DataSetGrid::CellStyle style;
    style.text = Qt::black;
    style.background = ColorFromBGR(recNo % 2 != 0 ? Appearance::lookupOddRow : Appearance::lookupEvenRow);
    if (!valid) {
        style.text = ColorFromBGR(Appearance::lookupInvalidText);
        style.background = ColorFromBGR(Appearance::lookupInvalidRow);
    }
    if (selected) {
        style.text = Qt::black;
        style.background = ColorFromBGR(Appearance::lookupSelectedRow);
    }
    return style;
}

bool TFrmFonteSTN::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && (watched == editcodigo || watched == Editnome)
        && isEnterKey(static_cast<QKeyEvent *>(event))) {
        Btnlocaliza->click();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
