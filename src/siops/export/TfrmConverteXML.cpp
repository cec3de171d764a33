/*
 * Implements the two buttons of the revenue code list maintenance window. "Converter" loads the
 * 2017 list from the auxiliary-tables folder and looks up each row's CODIGO in correlacao_receita
 * on the PCASP connection. It saves a copy carrying the correlated code under the Revenue2018
 * name, in the folder RetornaCaminho("D") returns. "arruma" reads a converted list and a 2018 list
 * the user picks, and sets LINHA to "N" on each 2018 row whose code belongs to a converted row
 * with CHAVE "N". The two member datasets are reloaded on every click, and a wait window is shown
 * only while rows are processed.
 */
#include "siops/export/TfrmConverteXML.h"

#include <memory>

#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

#include "data/InstallationPaths.h"
#include "data/Tdm.h"
#include "db/Query.h"
#include "platform/MessageService.h"
#include "platform/WindowsPath.h"
#include "platform/gui/GuardedAction.h"
#include "siops/common/SiopsCodeList.h"
#include "siops/common/TfrmAguardeVista.h"
#include "siops/export/FilePicker.h"

namespace {

// Every new code is cut or padded to this many characters.
constexpr int kCodeLength = 10;
// Written as the new code when no correlation row matches, so the old row still appears in the
// converted list.
const QString kNone = QStringLiteral("Nao Tem");

// The caller owns the window. Resetting it before the success message closes it first. If an error
// unwinds the handler, the unique_ptr frees it.
std::unique_ptr<TfrmAguardeVista> showWait()
{
    auto waiting = std::make_unique<TfrmAguardeVista>();
    waiting->lblCaption()->setText(QStringLiteral(" Aguarde... Convertendo!! "));
    waiting->show();
    return waiting;
}

void showSuccess()
{
    showMessage(QCoreApplication::applicationName(), QStringLiteral("Convertido com sucesso!!"), MessageIcon::None);
}

}

// CustomizeWindowHint with only title, system menu and close hints leaves out the minimize and
// maximize buttons; the size is fixed below.
TfrmConverteXML::TfrmConverteXML(QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                          | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmConverteXML"));
    setWindowTitle(QStringLiteral("Converte XML SIOPS"));
    setFixedSize(260, 70);
    cdsXML_SIOPS_VELHO.setName(QStringLiteral("cdsXML_SIOPS_VELHO"));
    cdsXML_SIOPS_NOVO.setName(QStringLiteral("cdsXML_SIOPS_NOVO"));

    auto *layout = new QHBoxLayout(this);
    RzBitBtn1 = new QPushButton(QStringLiteral("Converter"), this);
    RzBitBtn1->setObjectName(QStringLiteral("RzBitBtn1"));
    RzBitBtn2 = new QPushButton(QStringLiteral("arruma"), this);
    RzBitBtn2->setObjectName(QStringLiteral("RzBitBtn2"));
    layout->addWidget(RzBitBtn1);
    layout->addWidget(RzBitBtn2);
    // Errors of a step reach the application's handler after the step has freed what it showed.
    connectGuarded(RzBitBtn1, &QPushButton::clicked, this, &TfrmConverteXML::RzBitBtn1Click);
    connectGuarded(RzBitBtn2, &QPushButton::clicked, this, &TfrmConverteXML::RzBitBtn2Click);

    // Centers the window on the primary screen's free area; without a primary screen it stays
    // where Qt placed it.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

// Example: "4112345" gives "4112345000", "12345678901234" gives "1234567890", and an empty string
// gives ten zeros.
QString TfrmConverteXML::convertedCode(const QString &related)
{
    return related.left(kCodeLength).leftJustified(kCodeLength, QLatin1Char('0'));
}

// Stops at the first missing path and shows the missing-list message once.
bool TfrmConverteXML::filesExist(const QStringList &paths)
{
    for (const QString &path : paths) {
        if (!WindowsPath::fileExists(path)) {
            SiopsCodeList::showMissingList();
            return false;
        }
    }
    return true;
}

void TfrmConverteXML::RzBitBtn1Click()
{
    // Opened on the PCASP connection before the check, and reused for every row below.
    db::Query query(dm->ConexaoPCASP);
    if (!SiopsCodeList::checkInQuadrel(SiopsCodeList::Revenue2017))
        return;
    const QString input = SiopsCodeList::pathInQuadrel(SiopsCodeList::Revenue2017);
    SiopsCodeList::load(cdsXML_SIOPS_VELHO, input, SiopsListLayout::Older);
    cdsXML_SIOPS_VELHO.setIndexFieldNames(QString()); // the rows are converted in file order

    auto waiting = showWait();
    ClientDataSet converted;
    converted.setName(QStringLiteral("cdsConvertida"));
    // Same older-layout fields as the source, so the fields can be copied by name.
    converted.FieldDefs() = SiopsCodeList::fields(SiopsListLayout::Older);
    converted.CreateDataSet();
    // The old code is bound, so that a code from the file is only data; it matches as the prefix of CODRE_ANT.
    // The pattern is cast wider than the column, so that a longer code finds nothing rather than failing.
    query.setSql(QStringLiteral("select first 1(CODRE_ATUAL) from correlacao_receita where CODRE_ANT like "
                                "CAST(:CODIGO AS VARCHAR(60))"));
    // One converted row per source row, in the same order, matched or not.
    for (cdsXML_SIOPS_VELHO.First(); !cdsXML_SIOPS_VELHO.Eof(); cdsXML_SIOPS_VELHO.Next()) {
        // Example: code "1112" binds "1112%", which matches any CODRE_ANT beginning with "1112";
        // "first 1" keeps at most one of them.
        query.setParam(QStringLiteral("CODIGO"),
                       cdsXML_SIOPS_VELHO.FieldByName(QStringLiteral("CODIGO")).AsString() + QLatin1Char('%'));
        query.open();
        const QString newCode = query.next() ? convertedCode(query.value(0).toString()) : kNone;
        query.close();
        converted.Append();
        // The other four fields pass through unchanged; only CODIGO is replaced.
        for (const char *field : {"TIPO", "DESCRICAO", "CHAVE", "TAG"})
            converted.FieldByName(QLatin1String(field))
                .setValue(cdsXML_SIOPS_VELHO.FieldByName(QLatin1String(field)).Value());
        converted.FieldByName(QStringLiteral("CODIGO")).setAsString(newCode);
        converted.Post();
    }
    converted.SaveToFile(RetornaCaminho(QStringLiteral("D")) + SiopsCodeList::Revenue2018);
    // Closed before the message so the two never show together.
    waiting.reset();
    showSuccess();
}

void TfrmConverteXML::RzBitBtn2Click()
{
    MarcaTitulos();
}

void TfrmConverteXML::MarcaTitulos()
{
    // The 2017 list marks an auxiliary-tables folder fit for the conversion; without it nothing is asked.
    if (!SiopsCodeList::checkInQuadrel(SiopsCodeList::Revenue2017))
        return;
    // The converted list is read from the auxiliary-tables folder under the Revenue2018 name;
    // filesExist below stops the run when it is not there.
    const QString converted = SiopsCodeList::pathInQuadrel(SiopsCodeList::Revenue2018);
    const QString list2018 =
        FilePicker::open(this, QStringLiteral("Lista de Receitas do SIOPS (layout 2018)"), QDir::homePath());
    // A cancelled picker returns an empty path and ends the step silently; a missing file shows
    // the missing-list message.
    if (list2018.isEmpty() || !filesExist({converted, list2018}))
        return;
    // The suggested name is the list's own name, in the home folder.
    const QString output = FilePicker::save(this, QStringLiteral("Salvar a Lista de Receitas do SIOPS"),
                                            QDir::homePath() + QLatin1Char('/') + SiopsCodeList::Revenue2018);
    if (output.isEmpty())
        return;
    // Any answer but Yes leaves the existing file alone and ends the step.
    if (WindowsPath::fileExists(output)
        && showMessage(
               QCoreApplication::applicationName(),
               QStringLiteral("O arquivo \"%1\" já existe. Deseja substituí-lo?").arg(WindowsPath::forMessage(output)),
               MessageIcon::Question, ButtonYes | ButtonNo, this)
               != ButtonYes)
        return;

    SiopsCodeList::load(cdsXML_SIOPS_VELHO, converted, SiopsListLayout::Older);
    SiopsCodeList::load(cdsXML_SIOPS_NOVO, list2018, SiopsListLayout::Layout2018);
    auto waiting = showWait();
    for (cdsXML_SIOPS_VELHO.First(); !cdsXML_SIOPS_VELHO.Eof(); cdsXML_SIOPS_VELHO.Next()) {
        // Only rows whose CHAVE is "N" are carried over as titles.
        if (cdsXML_SIOPS_VELHO.FieldByName(QStringLiteral("CHAVE")).AsString() != QLatin1String("N"))
            continue;
        // Locate finds one matching 2018 row, so only that row is marked when several share a
        // code; a code missing from the 2018 list is skipped.
        if (cdsXML_SIOPS_NOVO.Locate(QStringLiteral("CODIGO"),
                                     cdsXML_SIOPS_VELHO.FieldByName(QStringLiteral("CODIGO")).Value())) {
            cdsXML_SIOPS_NOVO.Edit();
            cdsXML_SIOPS_NOVO.FieldByName(QStringLiteral("LINHA")).setAsString(QStringLiteral("N"));
            cdsXML_SIOPS_NOVO.Post();
        }
    }
    // Indexing by CODIGO and going to the first row makes the file save in code order.
    cdsXML_SIOPS_NOVO.setIndexFieldNames(QStringLiteral("CODIGO"));
    cdsXML_SIOPS_NOVO.First();
    cdsXML_SIOPS_NOVO.SaveToFile(output);
    waiting.reset();
    showSuccess();
}
