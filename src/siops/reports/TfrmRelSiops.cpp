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
#include "data/Funcoes.h"
#include "data/Tdm.h"
#include "platform/MessageService.h"
#include "platform/gui/GuardedAction.h"
#include "siops/common/TitleBand.h"
#include "siops/common/WaitWindow.h"
#include "siops/reports/BimesterList.h"
#include "siops/reports/TdmRelatorio.h"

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

    auto *bimestre = new QGroupBox(QStringLiteral("Bimestre de Referência"), this);
    cboReferencia = new BimesterList(bimestre);
    cboReferencia->setObjectName(QStringLiteral("cboReferencia"));
    auto *bimestreLayout = new QVBoxLayout(bimestre);
    bimestreLayout->addWidget(cboReferencia);

    TipoRelatorio = new QGroupBox(QStringLiteral("Relatórios"), this);
    TipoRelatorio->setObjectName(QStringLiteral("TipoRelatorio"));
    rbReceita = new QRadioButton(QStringLiteral("Receita         "), TipoRelatorio);
    rbDespesa = new QRadioButton(QStringLiteral("Despesa"), TipoRelatorio);
    rbReceita->setChecked(true);
    auto *tipoLayout = new QHBoxLayout(TipoRelatorio);
    tipoLayout->addWidget(rbReceita, 1);
    tipoLayout->addWidget(rbDespesa, 1);

    BtnImprimir = new QPushButton(QStringLiteral("&Imprimir"), this);
    BtnImprimir->setObjectName(QStringLiteral("BtnImprimir"));
    BtnImprimir->setAutoDefault(false);
    connectGuarded(BtnImprimir, &QPushButton::clicked, this, &TfrmRelSiops::BtnImprimirClick);
    btnFechar = new QPushButton(QStringLiteral("Fechar"), this);
    btnFechar->setObjectName(QStringLiteral("btnFechar"));
    btnFechar->setAutoDefault(false);
    connectGuarded(btnFechar, &QPushButton::clicked, this, &QDialog::reject);
    auto *botoes = new QHBoxLayout;
    botoes->setSpacing(6); // the dialog's own layout has none, and the buttons must not touch
    botoes->addStretch(1);
    botoes->addWidget(BtnImprimir);
    botoes->addWidget(btnFechar);

    auto *corpo = new QVBoxLayout;
    corpo->setContentsMargins(10, 8, 10, 10);
    corpo->addWidget(bimestre);
    corpo->addWidget(TipoRelatorio);
    corpo->addLayout(botoes);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(pTitulo);
    layout->addLayout(corpo);

    setFixedSize(380, 230);
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

TfrmRelSiops::~TfrmRelSiops() = default;

void TfrmRelSiops::recusa(const QString &texto)
{
    showAttention(texto);
    cboReferencia->setFocus();
}

void TfrmRelSiops::BtnImprimirClick()
{
    ClientDataSet &cliente = dm->cdsCliente;
    cliente.Close();
    cliente.Open();
    const QString MEXER = cliente.FieldByName(QStringLiteral("MEXER")).AsString();
    if (!cboReferencia->bimester()) {
        recusa(QStringLiteral("Escolha o Bimestre de Referência !"));
        return;
    }
    bool numero = false;
    const int ano = MEXER.toInt(&numero);
    if (!numero || ano != 2019) {
        recusa(QStringLiteral("Não Disponivel para o Exercício ") + MEXER + QStringLiteral(" !"));
        return;
    }
    if (cboReferencia->currentIndex() >= Bimester::kCount) {
        recusa(QStringLiteral("Disponível Somente até o Sexto Bimestre para o SIOPS 2019 !"));
        return;
    }
    const QString bimestre = cboReferencia->currentText().left(1);
    const int mes = 2 * bimestre.toInt();
    const QDate dataIni(ano, 1, 1);
    const QDate dataFim(ano, mes, UltimoDiaMes(mes, ano));
    const QString fim =
        QStringLiteral("%1.%2.").arg(dataFim.day(), 2, 10, QLatin1Char('0')).arg(mes, 2, 10, QLatin1Char('0')) + MEXER;
    cliente.Close();

    WaitWindow aguarde;
    TdmRelatorio &modulo = *m_dmRelatorio;
    // The hook refers to this click's wait window: it goes however the report ends.
    const QScopedValueRollback<std::function<void()>> fechaAguarde(modulo.beforeShowing,
                                                                   [&aguarde] { aguarde.release(); });
    modulo.BIMESTRE = bimestre;
    modulo.dataIni = dataIni;
    modulo.dataFim = dataFim;
    if (rbReceita->isChecked()) {
        modulo.relatorio = QStringLiteral("Receita");
        modulo.DTF_R = fim;
        modulo.ANO = MEXER;
    } else {
        modulo.relatorio = QStringLiteral("Despesa");
    }
    modulo.IMPRIMIR();
}
