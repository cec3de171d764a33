/*
 * Edits the single setting CADCLI.SIOPS_FONTE through one check box. Each programmatic show
 * reloads the stored value through dm->qrCliente and paints the box, while a click only repaints
 * it. "OK" writes the value with its audit row in one transaction before accepting. Every way of
 * closing passes through done, which closes qrCliente again.
 */
#include "siops/shell/TFrmParamSIOPS.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>

#include "components/ColorFromBGR.h"
#include "components/PixelFont.h"
#include "components/TEvGradient.h"
#include "data/GravaLog.h"
#include "data/Tdm.h"
#include "db/Query.h"
#include "db/TransactionScope.h"
#include "platform/gui/GuardedAction.h"

namespace {

// Colours are given in the BGR order that ColorFromBGR reads.
constexpr TColor kBlue = 0xFF0000;
constexpr TColor kRed = 0x0000FF;

// Sets both text roles, so the same helper colours the title label and the check box.
void setTextColor(QWidget *widget, TColor color)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, ColorFromBGR(color));
    palette.setColor(QPalette::ButtonText, ColorFromBGR(color));
    widget->setPalette(palette);
}

}

TFrmParamSIOPS::TFrmParamSIOPS(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                          | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("FrmParamSIOPS"));
    setWindowTitle(QStringLiteral("Na Geração.."));
    setFixedSize(451, 125);
    setFont(PixelFont(QStringLiteral("Tahoma"), 11));

    auto *title = new TEvGradient(this);
    title->setGeometry(0, 0, 451, 27);
    title->setBeginColor(0x808040);
    title->setEndColor(0xA7A653);
    title->setDirection(TEvGradient::TEvFillDirection::fdLeftToRight);
    auto *caption = new QLabel(QStringLiteral("Nos Relatórios ..."), title);
    caption->setFont(PixelFont(QStringLiteral("Tahoma"), 13, true));
    setTextColor(caption, Colors::clMoneyGreen);
    auto *titleLayout = new QHBoxLayout(title);
    titleLayout->setContentsMargins(8, 0, 8, 0);
    titleLayout->addWidget(caption);

    auto *group = new QGroupBox(QStringLiteral("Desconsiderar a FONTE_STN  de Recursos de anos anteriores?"), this);
    group->setGeometry(8, 32, 435, 50);
    chSIOPS_FONTE = new QCheckBox(QStringLiteral("Sim"), group);
    chSIOPS_FONTE->setObjectName(QStringLiteral("chSIOPS_FONTE"));
    chSIOPS_FONTE->setFont(PixelFont(QStringLiteral("Tahoma"), 11, true));
    chSIOPS_FONTE->setGeometry(16, 20, 200, 22);
    connectGuarded(chSIOPS_FONTE, &QCheckBox::clicked, this, &TFrmParamSIOPS::chSIOPS_FONTEClick);

    BitBtn1 = new QPushButton(QStringLiteral("OK"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setGeometry(284, 90, 75, 27);
    BitBtn1->setDefault(true);
    connectGuarded(BitBtn1, &QPushButton::clicked, this, &TFrmParamSIOPS::BitBtn1Click);
    BitBtn2 = new QPushButton(QStringLiteral("Cancela"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    BitBtn2->setGeometry(368, 90, 75, 27);
    BitBtn2->setAutoDefault(false);
    connectGuarded(BitBtn2, &QPushButton::clicked, this, &TFrmParamSIOPS::BitBtn2Click);

    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void TFrmParamSIOPS::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Spontaneous shows come from the window system, such as a restore from minimized; only shows
    // the program asks for reload the setting.
    if (!event->spontaneous())
        FormShow();
}

void TFrmParamSIOPS::FormShow()
{
    db::Query &client = dm->qrCliente;
    client.close();
    client.open();
    // No client row, or any value but "S", leaves the box unchecked.
    const bool checked = client.next() && client.value(QStringLiteral("SIOPS_FONTE")).toString() == QLatin1String("S");
    chSIOPS_FONTE->setChecked(checked);
    // setChecked does not emit clicked, so the caption and colour are brought in line by hand.
    chSIOPS_FONTEClick();
}

void TFrmParamSIOPS::chSIOPS_FONTEClick()
{
    const bool checked = chSIOPS_FONTE->isChecked();
    // The caption follows the state: "Sim" in blue or "Não" in red.
    chSIOPS_FONTE->setText(checked ? QStringLiteral("Sim") : QStringLiteral("Não"));
    setTextColor(chSIOPS_FONTE, checked ? kBlue : kRed);
}

void TFrmParamSIOPS::BitBtn1Click()
{
    // A failure goes to the exception handler before the dialog closes, so that it stays open for another try.
    saveParameter();
    accept();
}

// The setting and its audit row are written together or not at all.
void TFrmParamSIOPS::saveParameter()
{
    const QString value = chSIOPS_FONTE->isChecked() ? QStringLiteral("S") : QStringLiteral("N");
    db::Connection &connection = dm->Conexao;
    db::TransactionScope saving(connection);
    db::Query update(connection);
    // The statement has no WHERE, so it sets every CADCLI row; the value is only ever "S" or "N".
    update.setSql(QStringLiteral("UPDATE CADCLI set SIOPS_FONTE = '") + value + QStringLiteral("'"));
    update.execute();
    // The audit row records the action "A" on CADCLI with the new value, before the commit.
    GravaLog(dm->qrAtu, QStringLiteral("A"), QStringLiteral("CADCLI"), QStringLiteral("SIOPS_FONTE = ") + value);
    // If execute or GravaLog throws, commit is never reached and the scope ends without it.
    saving.commit();
}

void TFrmParamSIOPS::BitBtn2Click()
{
    reject();
}

void TFrmParamSIOPS::done(int result)
{
    // Accept, reject, Esc and the close button all end here, so qrCliente is closed however the
    // dialog ends; FormClose skips this when dm is null.
    FormClose();
    QDialog::done(result);
}

void TFrmParamSIOPS::FormClose()
{
    if (dm)
        dm->qrCliente.close();
}
