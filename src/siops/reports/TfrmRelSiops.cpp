/*
 * Runs the report dialog. The constructor builds a fixed-size form together with its own
 * TdmRelatorio. Each press of "&Imprimir" rereads the client row, checks the bimester and the
 * exercise year, works out the period and writes it into the module's public fields before calling
 * IMPRIMIR, which reads them. While the report runs, the module's beforeShowing hook points at
 * this click's wait window, and the old hook is put back when the click ends.
 */
#include "siops/reports/TfrmRelSiops.h"

#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QScreen>
#include <QVBoxLayout>

#include "components/PixelFont.h"
#include "data/GeneralRoutines.h"
#include "data/Tdm.h"
#include "platform/MessageService.h"
#include "platform/gui/GuardedAction.h"
#include "siops/common/TitleBand.h"
#include "siops/common/WaitWindow.h"
#include "siops/reports/BimesterList.h"
#include "siops/reports/TdmRelatorio.h"

// The module is made in the initializer list, so the code lists load before any widget exists; a
// list that fails to load throws out of the constructor. The flags keep the title, system menu and
// close button, with no minimize or maximize button.
TfrmRelSiops::TfrmRelSiops(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                          | Qt::WindowCloseButtonHint)
    , m_dmRelatorio(std::make_unique<TdmRelatorio>())
{
    setObjectName(QStringLiteral("frmRelSiops"));
    setWindowTitle(QStringLiteral("Relatórios SIOPS"));
    setFont(PixelFont(QStringLiteral("Tahoma"), 11));

    pTitulo = new TitleBand(QStringLiteral("..:: SIOPS ::.."), 16, this);
    pTitulo->setObjectName(QStringLiteral("pTitulo"));
    pTitulo->setFixedHeight(41);
    pTitulo->caption()->setAlignment(Qt::AlignCenter);

    auto *bimester = new QGroupBox(QStringLiteral("Bimestre de Referência"), this);
    cboReferencia = new BimesterList(bimester);
    cboReferencia->setObjectName(QStringLiteral("cboReferencia"));
    auto *bimesterLayout = new QVBoxLayout(bimester);
    bimesterLayout->addWidget(cboReferencia);

    TipoRelatorio = new QGroupBox(QStringLiteral("Relatórios"), this);
    TipoRelatorio->setObjectName(QStringLiteral("TipoRelatorio"));
    rbRevenue = new QRadioButton(QStringLiteral("Receita         "), TipoRelatorio);
    rbExpense = new QRadioButton(QStringLiteral("Despesa"), TipoRelatorio);
    rbRevenue->setChecked(true);
    auto *kindLayout = new QHBoxLayout(TipoRelatorio);
    kindLayout->addWidget(rbRevenue, 1);
    kindLayout->addWidget(rbExpense, 1);

    BtnImprimir = new QPushButton(QStringLiteral("&Imprimir"), this);
    BtnImprimir->setObjectName(QStringLiteral("BtnImprimir"));
    // Without auto-default the button does not become the default when it takes focus, so Enter
    // does not start a report.
    BtnImprimir->setAutoDefault(false);
    connectGuarded(BtnImprimir, &QPushButton::clicked, this, &TfrmRelSiops::BtnImprimirClick);
    btnClose = new QPushButton(QStringLiteral("Fechar"), this);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    btnClose->setAutoDefault(false);
    connectGuarded(btnClose, &QPushButton::clicked, this, &QDialog::reject);
    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(6); // the dialog's own layout has none, and the buttons must not touch
    buttons->addStretch(1);
    buttons->addWidget(BtnImprimir);
    buttons->addWidget(btnClose);

    auto *body = new QVBoxLayout;
    body->setContentsMargins(10, 8, 10, 10);
    body->addWidget(bimester);
    body->addWidget(TipoRelatorio);
    body->addLayout(buttons);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(pTitulo);
    layout->addLayout(body);

    // The size is fixed first, so rect() is final when the window is centred on the primary
    // screen's free area.
    setFixedSize(380, 230);
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

TfrmRelSiops::~TfrmRelSiops() = default;

void TfrmRelSiops::refuse(const QString &text)
{
    showAttention(text);
    cboReferencia->setFocus();
}

void TfrmRelSiops::BtnImprimirClick()
{
    ClientDataSet &client = dm->cdsCliente;
    client.Close();
    client.Open();
    const QString MEXER = client.FieldByName(QStringLiteral("MEXER")).AsString();
    // The client row is read before any check; MEXER holds the exercise year as text.
    if (!cboReferencia->bimester()) {
        refuse(QStringLiteral("Escolha o Bimestre de Referência !"));
        return;
    }
    bool number = false;
    const int ano = MEXER.toInt(&number);
    // Text that is not a number, and any year but 2019, is refused, and the notice shows the year
    // as read.
    if (!number || ano != 2019) {
        refuse(QStringLiteral("Não Disponivel para o Exercício ") + MEXER + QStringLiteral(" !"));
        return;
    }
    // Only list positions below Bimester::kCount go on.
    if (cboReferencia->currentIndex() >= Bimester::kCount) {
        refuse(QStringLiteral("Disponível Somente até o Sexto Bimestre para o SIOPS 2019 !"));
        return;
    }
    // The bimester's digit ends the period at its second month. For example, "3" gives month 6, so
    // dataFim falls in June and periodEnd reads like "30.06.2019", with day and month padded to
    // two digits.
    const QString bimester = cboReferencia->currentText().left(1);
    const int month = 2 * bimester.toInt();
    const QDate dataIni(ano, 1, 1);
    const QDate dataFim(ano, month, UltimoDiaMes(month, ano));
    const QString periodEnd =
        QStringLiteral("%1.%2.").arg(dataFim.day(), 2, 10, QLatin1Char('0')).arg(month, 2, 10, QLatin1Char('0'))
        + MEXER;
    client.Close();

    // The wait window is declared before the rollback, so the rollback is destroyed first and puts
    // the hook back before the window goes, even when IMPRIMIR throws.
    WaitWindow waiting;
    TdmRelatorio &dataModule = *m_dmRelatorio;
    // The hook refers to this click's wait window: it goes however the report ends.
    const QScopedValueRollback<std::function<void()>> closeWait(dataModule.beforeShowing,
                                                                [&waiting] { waiting.release(); });
    dataModule.BIMESTRE = bimester;
    dataModule.dataIni = dataIni;
    dataModule.dataFim = dataFim;
    // ANO and DTF_R are set only for the revenue report, the only one the module's fields say uses
    // them.
    if (rbRevenue->isChecked()) {
        dataModule.relatorio = QStringLiteral("Receita");
        dataModule.DTF_R = periodEnd;
        dataModule.ANO = MEXER;
    } else {
        dataModule.relatorio = QStringLiteral("Despesa");
    }
    dataModule.IMPRIMIR();
}
