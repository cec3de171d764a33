/*
 * Builds the inconsistency report dialog: a gradient title band and a monospaced text area, each
 * in a lowered panel, above a strip holding the Imprimir and Sair buttons. The global FrmErros
 * points at the most recently built dialog. Imprimir hands the area's current text to the print
 * handler, if one is set. printErrorList prints a given text under a header read from the client
 * record. Esc is ignored, so Sair closes the dialog.
 */
#include "siops/common/TFrmErros.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "components/Appearance.h"
#include "components/PixelFont.h"
#include "components/TEvGradient.h"
#include "data/Tdm.h"
#include "dataset/Field.h"
#include "platform/gui/GuardedAction.h"
#include "report/ErrorListReport.h"
#include "report/gui/ReportPresenter.h"
#include "report/Report.h"

TFrmErros *FrmErros = nullptr;

namespace {

// A strip with a lowered inner bevel around what it holds.
QFrame *loweredPanel(QWidget *content, QWidget *parent)
{
    // Takes ownership of content by reparenting it, so callers can build their content without a
    // parent.
    auto *panel = new QFrame(parent);
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel->setLineWidth(1);
    auto *layout = new QVBoxLayout(panel);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->setSpacing(0);
    content->setParent(panel);
    layout->addWidget(content);
    return panel;
}

QPushButton *stripButton(const QString &text, const QRect &geometry, QWidget *parent)
{
    auto *button = new QPushButton(text, parent);
    button->setGeometry(geometry);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

} // namespace

TFrmErros::TFrmErros(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    FrmErros = this;
    setObjectName(QStringLiteral("FrmErros"));
    setWindowTitle(QStringLiteral("Relatório de Inconsistência"));
    setFont(PixelFont(QStringLiteral("Tahoma"), 11));
    resize(684, 443);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(createTitle());
    // Stretch 1 gives the text area all the height beyond the fixed 34-pixel title and the
    // 48-pixel strip.
    layout->addWidget(createMemoPanel(), 1);
    layout->addWidget(createButtonStrip());

    // This runs after the resize, so rect() is 684 by 443 with centre (341, 221). On a 1920 by
    // 1040 area at the origin, centre (959, 519), the dialog moves to (618, 298).
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

TFrmErros::~TFrmErros()
{
    // Each new dialog replaces the global. Clearing it only while it still points here means that
    // closing an older dialog leaves a newer one registered.
    if (FrmErros == this)
        FrmErros = nullptr;
}

QWidget *TFrmErros::createTitle()
{
    m_evGradient1 = new TEvGradient;
    m_evGradient1->setBeginColor(Appearance::errorListTitleBegin);
    m_evGradient1->setEndColor(Appearance::errorListTitleEnd);
    m_evGradient1->setDirection(TEvGradient::TEvFillDirection::fdLeftToRight);

    // The label is a child of the gradient with no layout: it is placed at (12, 5) and sized to
    // its text by adjustSize.
    m_label2 = new QLabel(QStringLiteral("Relação de Erros da Exportação"), m_evGradient1);
    m_label2->setFont(PixelFont(QStringLiteral("Tahoma"), 16, true));
    QPalette palette = m_label2->palette();
    palette.setColor(QPalette::WindowText, ColorFromBGR(Appearance::errorListTitleText));
    m_label2->setPalette(palette);
    m_label2->move(12, 5);
    m_label2->adjustSize();

    QFrame *panel1 = loweredPanel(m_evGradient1, this);
    panel1->setFixedHeight(34);
    return panel1;
}

QWidget *TFrmErros::createMemoPanel()
{
    m_memo1 = new QPlainTextEdit;
    m_memo1->setFont(PixelFont(QStringLiteral("Courier New"), 13));
    m_memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    return loweredPanel(m_memo1, this);
}

QWidget *TFrmErros::createButtonStrip()
{
    auto *panel2 = new QWidget(this);
    panel2->setFixedHeight(48);
    // The strip has no layout, so the buttons use fixed geometries: Imprimir starts at x 12 and
    // Sair at x 110, both 35 pixels high in the 48-pixel strip.
    m_bitBtn1 = stripButton(QStringLiteral("Imprimir"), QRect(12, 6, 96, 35), panel2);
    m_bitBtn2 = stripButton(QStringLiteral("Sair"), QRect(110, 6, 79, 35), panel2);
    connectGuarded(m_bitBtn1, &QPushButton::clicked, this, &TFrmErros::BitBtn1Click);
    connectGuarded(m_bitBtn2, &QPushButton::clicked, this, &TFrmErros::BitBtn2Click);
    return panel2;
}

// The header comes from the client record, the body is the list as it stands now.
void TFrmErros::printErrorList(const QString &memoText)
{
    ClientDataSet &client = dm->cdsCliente;
    // The client dataset is opened only to read the four header fields and is closed again before
    // the report is built.
    client.Open();
    const QString year = client.FieldByName(QStringLiteral("MEXER")).AsString();
    const QString name = client.FieldByName(QStringLiteral("CLNT1")).AsString();
    const QString address = client.FieldByName(QStringLiteral("ENDERE")).AsString();
    const QString taxNumber = client.FieldByName(QStringLiteral("CGC")).AsString();
    client.Close();
    // Its own preview settings: the house settings are for the SIOPS reports.
    Report report = errorListReport(name, address, taxNumber, year, memoText);
    ReportPresenter::instance().present(report.generate(), report.settings());
}

void TFrmErros::BitBtn1Click()
{
    // Without a handler, the button does nothing.
    if (m_printHandler)
        m_printHandler(m_memo1->toPlainText());
}

void TFrmErros::BitBtn2Click()
{
    close();
}

void TFrmErros::keyPressEvent(QKeyEvent *event)
{
    // Without a cancel button Esc does not close the list; "Sair" does.
    if (event->key() == Qt::Key_Escape) {
        // The event is accepted and not passed on, so QDialog's own Esc handling never rejects the
        // dialog.
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}
