/*
 * Lookup dialog for FONTE_STN resource codes: a grid over CDSFonteSTN, a search band for code and
 * description, and Confirm and Cancel buttons that accept or reject. FormShow runs each time the
 * program shows the dialog: it reopens the table, sets the code mask from the exercise year and
 * selects the first row. A search turns both fields into a WHERE clause through whereFor, replaces
 * the command text and reopens through openSources, which puts back the filter that drops two
 * codes. Each row is painted by cellStyle from its record number, its validity by FonteSTNValida
 * and its selection. The global FrmFonteSTN points at the newest instance until that instance is
 * destroyed.
 */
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
#include "data/GeneralRoutines.h"
#include "data/Tdm.h"
#include "data/TextUtil.h"
#include "platform/gui/GuardedAction.h"
#include "siops/common/PlainButton.h"
#include "siops/common/TitleBand.h"
#include "siops/relate/FonteSTNValida.h"

TFrmFonteSTN *FrmFonteSTN = nullptr;

namespace {

const QString kSourceField = QStringLiteral("FONTE_STN");

// Unfilled positions show as blanks, which the search turns into "any digit".
const QString kShortMask = QStringLiteral("0.000");
const QString kLongMask = QStringLiteral("0.000.0000");

}

TFrmFonteSTN::TFrmFonteSTN(QWidget *parent)
    : QDialog(parent)
    , dspFonteSTN(dm->Conexao)
{
    // Each new instance overwrites the pointer; the destructor clears it only while it still
    // points here.
    FrmFonteSTN = this;
    setObjectName(QStringLiteral("FrmFonteSTN"));
    setFont(PixelFont(QStringLiteral("Tahoma"), 11));
    resize(640, 460);

    CDSFonteSTN.setName(QStringLiteral("CDSFonteSTN"));
    CDSFonteSTN.setProvider(&dspFonteSTN);
    // Lists all rows until a search replaces this command.
    CDSFonteSTN.setCommandText(QStringLiteral("SELECT * FROM FONTE_STN ORDER BY FONTE_STN"));

    pTitulo = new TitleBand(QStringLiteral("   PESQUISA TABELA DE FONTE DE RECURSO STN"), 15, this);
    pTitulo->setFixedHeight(32);

    m_grid = std::make_unique<DataSetGrid>(
        CDSFonteSTN,
        std::vector<DataSetGrid::Column>{{kSourceField, kSourceField, 90},
                                         {QStringLiteral("NOME"), QStringLiteral("NOME"), 500}},
        this);
    m_grid->setObjectName(QStringLiteral("gridpesquisa"));
    // Validity is decided per cell from the row's FONTE_STN text.
    m_grid->setCellStyler([](const DataSetGrid::Cell &cell) {
        return cellStyle(cell.recNo(), FonteSTNValida(cell.text(kSourceField)), cell.selected());
    });
    // A double-click confirms, which accepts the dialog.
    connectGuarded(m_grid.get(), &QAbstractItemView::doubleClicked, this, [this] { btnConfirm->click(); });

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 4);
    layout->addWidget(pTitulo);
    layout->addWidget(createSearchBand());
    layout->addWidget(m_grid.get(), 1);
    layout->addWidget(createButtonBand());
}

TFrmFonteSTN::~TFrmFonteSTN()
{
    // The grid, which reads CDSFonteSTN, is destroyed before the dataset is closed.
    m_grid.reset();
    CDSFonteSTN.Close();
    if (FrmFonteSTN == this)
        FrmFonteSTN = nullptr;
}

QWidget *TFrmFonteSTN::createSearchBand()
{
    auto *band = new QGroupBox(QStringLiteral("Localizar por"), this);
    editcodigo = new QLineEdit(band);
    editcodigo->setObjectName(QStringLiteral("editcodigo"));
    editcodigo->setFixedWidth(110);
    auto *code = new QLabel(QStringLiteral("Código"), band);
    code->setBuddy(editcodigo);

    Editnome = new QLineEdit(band);
    Editnome->setObjectName(QStringLiteral("Editnome"));
    Editnome->setToolTip(QStringLiteral("Para pesquisar a palavra em qualquer lugar do texto \n"
                                        "digite  a tecla \";\" (ponto e virgula) antes da palavra a ser pesquisada."));
    auto *description = new QLabel(QStringLiteral("Descrição"), band);
    description->setBuddy(Editnome);

    Btnlocaliza = plainButton(QStringLiteral("&Localizar"), band);

    auto *grid = new QGridLayout(band);
    grid->addWidget(code, 0, 0);
    grid->addWidget(description, 0, 1);
    grid->addWidget(editcodigo, 1, 0);
    grid->addWidget(Editnome, 1, 1);
    grid->addWidget(Btnlocaliza, 1, 2);
    grid->setColumnStretch(1, 1);

    connectGuarded(Btnlocaliza, &QPushButton::clicked, this, &TFrmFonteSTN::BtnlocalizaClick);
    connectGuarded(editcodigo, &QLineEdit::editingFinished, this, &TFrmFonteSTN::editcodigoExit);
    // The filter below makes Enter in either edit run the search.
    editcodigo->installEventFilter(this);
    Editnome->installEventFilter(this);
    return band;
}

QWidget *TFrmFonteSTN::createButtonBand()
{
    auto *band = new QWidget(this);
    btnConfirm = plainButton(QStringLiteral("&Confirmar"), band);
    btnCancel = plainButton(QStringLiteral("Cancela&r"), band);
    auto *row = new QHBoxLayout(band);
    row->setContentsMargins(6, 0, 6, 0);
    row->addStretch(1);
    row->addWidget(btnConfirm);
    row->addWidget(btnCancel);
    connectGuarded(btnConfirm, &QPushButton::clicked, this, &QDialog::accept);
    connectGuarded(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    return band;
}

void TFrmFonteSTN::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Only shows made by the program reload the data; shows coming from the window system do not.
    if (!event->spontaneous())
        FormShow();
}

void TFrmFonteSTN::FormShow()
{
    dm->CaptionForm(this);
    // Closing first makes the next open reapply the filter and the current command.
    CDSFonteSTN.Close();
    openSources();
    dm->qrCliente.close();
    dm->qrCliente.open();
    dm->qrCliente.next();
    const int year = dm->qrCliente.value(QStringLiteral("MEXER")).toInt();
    // MEXER of the first qrCliente row picks the mask: 2018 gives "0.000", 2019 or later gives
    // "0.000.0000".
    editcodigo->setInputMask(year < 2019 ? kShortMask : kLongMask);
    if (CDSFonteSTN.RecordCount() > 0)
        m_grid->selectRow(0);
}

// Every opening leaves out the two codes of resources no longer in use.
void TFrmFonteSTN::CDSFonteSTNBeforeOpen()
{
    CDSFonteSTN.setFilter(QStringLiteral("FONTE_STN <> '1.970.0000' and FONTE_STN <> '2.970.0000' "));
    CDSFonteSTN.setFiltered(true);
}

void TFrmFonteSTN::openSources()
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
    QStringList conditions;
    const QString code = codeDisplay.trimmed();
    // "." and ".   ." are what an empty short mask and an empty long mask leave after trimming, so
    // an untouched code field adds no condition.
    if (code != QLatin1String(".") && code != QLatin1String(".   ."))
        conditions << QStringLiteral("FONTE_STN like '") + text::quoted(TrocaEspacos(codeDisplay).trimmed())
                          + QStringLiteral("%' ");
    // The description matches through MontaLike or as a substring of the upper-cased name; both
    // fields filled join as " WHERE code ... AND (description ...)", and neither filled gives an
    // empty string, which lists every row.
    if (!description.trimmed().isEmpty())
        conditions << QStringLiteral("(") + MontaLike(QStringLiteral("NOME"), description)
                          + QStringLiteral(" OR UPPER(NOME) LIKE '%") + text::quoted(description)
                          + QStringLiteral("%')");
    QString where;
    for (qsizetype i = 0; i < conditions.size(); ++i)
        where += (i == 0 ? QStringLiteral(" WHERE ") : QStringLiteral(" AND ")) + conditions[i];
    return where;
}

void TFrmFonteSTN::BtnlocalizaClick()
{
    // displayText keeps the mask's blanks, which the code condition needs and text() would drop.
    const QString where = whereFor(editcodigo->displayText(), Editnome->text());
    CDSFonteSTN.Close();
    CDSFonteSTN.setCommandText(QStringLiteral("SELECT * FROM FONTE_STN ") + where
                               + QStringLiteral(" ORDER BY FONTE_STN ASCENDING "));
    // Reopening through openSources keeps the two codes out of the search results too.
    openSources();
}

// Selection beats invalidity, and invalidity beats the alternating colours: record 3 uses the
// odd-row colour, turns to the invalid colours when its code fails, and turns to the selected
// colour when selected.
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
    // The key press is consumed after clicking Localizar, so Enter goes no further than the
    // search.
    if (event->type() == QEvent::KeyPress && (watched == editcodigo || watched == Editnome)
        && isEnterKey(static_cast<QKeyEvent *>(event))) {
        Btnlocaliza->click();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
