/*
 * Lets the user choose which vínculo groups are stored in CADCLI.SIOPS_VINCULO. Each time the
 * dialog is shown, FormShow lists every group found in RECDIS as a checkable line, reads the
 * stored value and ticks the lines it names. Salvar writes the three-character codes of the ticked
 * lines one after another. "Apagar Itens Selecionados" sets the column to NULL at once and unticks
 * every line. All three queries share the data module's connection.
 */
#include "siops/shell/TFrmVinculo.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>

#include "components/ColorFromBGR.h"
#include "components/PixelFont.h"
#include "data/Tdm.h"
#include "data/TextUtil.h"
#include "platform/MessageService.h"
#include "platform/gui/GuardedAction.h"

namespace {

constexpr int kGroupLength = 3;
// A TColor, converted through ColorFromBGR like the Colors constants, used as the notice's text
// colour.
constexpr TColor kBlue = 0xFF0000;

void setColors(QWidget *widget, TColor text, TColor background)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, ColorFromBGR(text));
    palette.setColor(QPalette::Window, ColorFromBGR(background));
    widget->setPalette(palette);
}

QLabel *label(const QString &text, const QRect &geometry, QWidget *parent, bool bold = false)
{
    auto *result = new QLabel(text, parent);
    result->setGeometry(geometry);
    result->setWordWrap(true);
    QFont font = result->font();
    font.setBold(bold);
    result->setFont(font);
    return result;
}

QPushButton *button(const QString &text, const QRect &geometry, QWidget *parent)
{
    auto *result = new QPushButton(text, parent);
    result->setGeometry(geometry);
    // With auto-default off, a focused button does not become the dialog's default, so Enter
    // always reaches btnOk.
    result->setAutoDefault(false);
    return result;
}

db::Connection &connection()
{
    // Dereferences the global dm, so the data module must exist before the dialog is constructed;
    // the three queries bind to it in the initialiser list.
    return dm->Conexao;
}

}

TFrmVinculo::TFrmVinculo(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                          | Qt::WindowCloseButtonHint)
    , qrVINCULO(connection())
    , qrAux(connection())
    , qrExecute(connection())
{
    setObjectName(QStringLiteral("FrmVinculo"));
    setWindowTitle(QStringLiteral("DESPESAS CUSTEADAS C/ RECURSO VINCULADO/"));
    setFixedSize(487, 425);
    setFont(PixelFont(QStringLiteral("Tahoma"), 11));

    auto *header = new QLabel(QStringLiteral("GRUPO DE VINCULOS"), this);
    header->setGeometry(0, 0, 487, 30);
    header->setAlignment(Qt::AlignCenter);
    // Without auto-fill the Window colour set below would not be painted behind the header.
    header->setAutoFillBackground(true);
    header->setFont(PixelFont(QStringLiteral("Tahoma"), 13, true));
    setColors(header, Colors::clWhite, Colors::clTeal);

    label(QStringLiteral("Selecione os Grupos de Vinculos que deseja Utilizar para a geração do Arquivo:"),
          QRect(8, 36, 471, 16), this);
    label(QStringLiteral("DESPESAS CUSTEADAS C/ RECURSO VINCULADO."), QRect(8, 54, 471, 16), this, true);

    CheckVINCULO = new QListWidget(this);
    CheckVINCULO->setObjectName(QStringLiteral("CheckVINCULO"));
    CheckVINCULO->setGeometry(8, 74, 471, 204);
    CheckVINCULO->setUniformItemSizes(true);

    QLabel *notice =
        label(QStringLiteral("Por padrão o sistema vai usar todos os VINCULOS que começarem  com 2 (dois)\n"
                             "mesmo se não escolher nenhum vinculo acima.\n\n"
                             "Se escolher algum o sistema ignora o critério citado acima e adota os "
                             "vinculos selecionados."),
              QRect(8, 284, 471, 66), this);
    notice->setObjectName(QStringLiteral("lblPadrao"));
    setColors(notice, kBlue, Colors::clBtnFace);

    Button1 = button(QStringLiteral("Apagar Itens Selecionados"), QRect(8, 358, 170, 27), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    connectGuarded(Button1, &QPushButton::clicked, this, &TFrmVinculo::Button1Click);

    btnOk = button(QStringLiteral("&Salvar"), QRect(312, 392, 80, 27), this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnOk->setDefault(true);
    connectGuarded(btnOk, &QPushButton::clicked, this, &TFrmVinculo::btnOkClick);
    btnCancel = button(QStringLiteral("&Cancela"), QRect(399, 392, 80, 27), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    // Cancel only rejects: the database is written solely by the two buttons above.
    connectGuarded(btnCancel, &QPushButton::clicked, this, &QDialog::reject);

    // Centres on the primary screen's available area; with no screen the default position stays.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void TFrmVinculo::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, for example when a minimised window is
    // restored. Only shows raised by the program reload the list, so every exec() starts from the
    // stored value.
    if (!event->spontaneous())
        FormShow();
}

void TFrmVinculo::FormShow()
{
    qrVINCULO.close();
    qrVINCULO.setSql(QStringLiteral("SELECT DISTINCT RECDIS.VINGRUPO, VINGRUPO.VINGRUPONOME FROM RECDIS INNER JOIN "
                                    "VINGRUPO ON VINGRUPO.VINGRUPO = RECDIS.VINGRUPO ORDER BY RECDIS.VINGRUPO"));
    // Clearing first keeps a second showing from duplicating the lines.
    CheckVINCULO->clear();
    for (qrVINCULO.open(); qrVINCULO.next();) {
        // The first characters of the text are the group code, which mark and btnOkClick read back
        // with left(3); for instance "201 - NAME" yields "201".
        auto *item = new QListWidgetItem(qrVINCULO.value(QStringLiteral("VINGRUPO")).toString() + QStringLiteral(" - ")
                                             + qrVINCULO.value(QStringLiteral("VINGRUPONOME")).toString(),
                                         CheckVINCULO);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
        item->setCheckState(Qt::Unchecked);
        item->setSizeHint(QSize(0, 17));
    }

    qrAux.close();
    qrAux.setSql(QStringLiteral("SELECT COALESCE(CADCLI.SIOPS_VINCULO,'') AS SIOPS_VINCULO FROM CADCLI"));
    qrAux.open();
    // Only the first CADCLI row is read; COALESCE turns a NULL into an empty string, which ticks
    // nothing.
    const QString groups = qrAux.next() ? qrAux.value(QStringLiteral("SIOPS_VINCULO")).toString() : QString();
    qrAux.close();
    mark(groups);
}

// Ticks the lines of each three-character group of the stored value; a shorter tail is ignored.
void TFrmVinculo::mark(const QString &groups)
{
    // For instance "201205" checks "201" then "205"; "2012" checks only "201", because the loop
    // stops once fewer than three characters remain.
    for (qsizetype at = 0; at + kGroupLength <= groups.size(); at += kGroupLength) {
        const QString group = groups.mid(at, kGroupLength);
        for (int i = 0; i < CheckVINCULO->count(); ++i)
            if (CheckVINCULO->item(i)->text().left(kGroupLength) == group)
                CheckVINCULO->item(i)->setCheckState(Qt::Checked);
    }
}

void TFrmVinculo::btnOkClick()
{
    QString groups;
    for (int i = 0; i < CheckVINCULO->count(); ++i)
        if (CheckVINCULO->item(i)->checkState() == Qt::Checked)
            groups += CheckVINCULO->item(i)->text().left(kGroupLength);
    // With nothing ticked the stored choice stays; "Apagar Itens Selecionados" is the way to clear it.
    if (!groups.isEmpty()) {
        // The codes go through text::quoted before they are spliced between the quotes of the
        // statement; every CADCLI row is updated.
        qrExecute.setSql(QStringLiteral("UPDATE CADCLI SET SIOPS_VINCULO ='") + text::quoted(groups)
                         + QStringLiteral("'"));
        qrExecute.execute();
    }
    showMessage(QCoreApplication::applicationName(), QStringLiteral("Parâmetros Salvos Com Sucesso!"),
                MessageIcon::None, ButtonOk, this);
    accept();
}

void TFrmVinculo::Button1Click()
{
    // NULL is the stored default; FormShow reads it as an empty string and ticks nothing.
    qrExecute.setSql(QStringLiteral("UPDATE CADCLI SET SIOPS_VINCULO = NULL"));
    qrExecute.execute();
    for (int i = 0; i < CheckVINCULO->count(); ++i)
        CheckVINCULO->item(i)->setCheckState(Qt::Unchecked);
}
