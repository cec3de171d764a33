#include <csignal>
#include <memory>

#include <QCloseEvent>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

#include "platform/ApplicationControl.h"
#include "platform/TerminationSignals.h"
#include "siops/common/BimesterCombo.h"
#include "siops/export/TdmGeraBimestral.h"
#include "siops/export/TfrmGerarBimestral.h"
#include "siops/support/BimonthlyFixture.h"
#include "support/ReadGate.h"
#include "support/RecordingMessageService.h"
#include "support/ShutdownReset.h"

// A bimonthly run waits for its statements, read side by side on other
// threads; on a large municipality that takes minutes. Meanwhile the screen
// repaints, answers a close request with its refusal, and a termination
// signal ends the run. Here the statements run until the test opens a gate,
// spliced into them through the entity condition.
namespace {

const QString kAguarde = QStringLiteral("Aguarde o término da geração dos arquivos!");

// Counts the paint events a widget gets.
class PaintCounter : public QObject
{
public:
    int paints = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        paints += event->type() == QEvent::Paint;
        return false;
    }
};

class WaitForAReadTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        f.openModule();
        screen = std::make_unique<TfrmGerarBimestral>();
        screen->dataModule().decimalSeparator = QStringLiteral(",");
        screen->dataModule().readsSideBySide = true;
        screen->dataModule().FILTRO_ENTIDADE = ReadGate::condition();
        screen->show();
        screen->cboReferencia->setCurrentIndex(0);
        screen->edCaminho->setText(f.output());
        RecordingMessageService::current().clear();
    }

    void TearDown() override
    {
        resetShutdown();
        RecordingMessageService::current().clear();
    }

    BimonthlyFixture f;
    ReadGate gate{f.path2019()};
    std::unique_ptr<TfrmGerarBimestral> screen; // made once the data module is open
};

TEST_F(WaitForAReadTest, TheScreenRepaintsAndRefusesToCloseWhileAReadRuns)
{
    PaintCounter counter;
    screen->installEventFilter(&counter);
    int paintsWhileWaiting = 0;
    bool closeAsked = false;
    // Once the run waits: a repaint and a close request, as the window system
    // would send them; once both were answered, the statements may end.
    QTimer steps;
    QObject::connect(&steps, &QTimer::timeout, screen.get(), [&] {
        if (!closeAsked) {
            closeAsked = true;
            screen->update();
            QCoreApplication::postEvent(screen.get(), new QCloseEvent);
            return;
        }
        if (RecordingMessageService::current().texts().contains(kAguarde) && counter.paints > 0) {
            paintsWhileWaiting = counter.paints;
            steps.stop();
            gate.open();
        }
    });
    steps.start(20);

    screen->btnGeraArq->click();

    EXPECT_FALSE(gate.openedByWatchdog()) << "the screen did not answer while the run waited";
    EXPECT_GT(paintsWhileWaiting, 0);
    EXPECT_EQ(RecordingMessageService::current().texts(),
              (QStringList{kAguarde, QStringLiteral("Arquivos Gerados Com Sucesso!")}));
    EXPECT_TRUE(screen->isVisible());
    EXPECT_EQ(f.outputFile(QStringLiteral("1º_Bimestre_") + Impt::revenue),
              BimonthlyFixture::golden(QStringLiteral("b1/receita.IMPT")));
    EXPECT_TRUE(screen->btnGeraArq->isEnabled());
}

TEST_F(WaitForAReadTest, ATerminationSignalWhileAReadRunsEndsTheRunWithoutAWord)
{
    TerminationSignals::watch([](int signalNumber) { ApplicationControl::shutDown(128 + signalNumber); });
    QTimer::singleShot(50, screen.get(), [] { ::raise(SIGTERM); });

    screen->btnGeraArq->click();
    TerminationSignals::watch({});

    EXPECT_TRUE(ApplicationControl::shuttingDown());
    EXPECT_FALSE(gate.opened()) << "the run went on until its statements ended";
    EXPECT_EQ(RecordingMessageService::current().texts(), QStringList());
    EXPECT_TRUE(f.outputFiles().isEmpty());
    EXPECT_FALSE(screen->running());
    EXPECT_TRUE(screen->btnGeraArq->isEnabled());
}

} // namespace
