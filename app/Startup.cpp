#include "Startup.h"

#include <QCoreApplication>
#include <QTranslator>

#include "data/Tdm.h"
#include "data/TfrmAppException.h"
#include "db/Connection.h"
#include "db/FirebirdRoot.h"
#include "platform/ApplicationControl.h"
#include "platform/ForcedExit.h"
#include "platform/MessageService.h"
#include "platform/SilentAbort.h"
#include "platform/TerminationSignals.h"

namespace {
// Enough for the windows to close and the databases to be detached; a server
// that does not answer would keep the detaching waiting for ever.
constexpr std::chrono::seconds kOrderlyEndBound{5};
}

bool prepareFirebird(const QString &folder)
{
    try {
        db::FirebirdRoot::prepare(folder);
        return true;
    } catch (const std::exception &error) {
        showMessage(
            QStringLiteral("Erro na Base de Dados"),
            QStringLiteral("Não foi possível preparar o Firebird do sistema na pasta \"%1\".\r\r%2\r\rO Sistema "
                           "será finalizado.")
                .arg(folder, QString::fromUtf8(error.what())),
            MessageIcon::Error);
        return false;
    }
}

void watchTerminationSignals()
{
    TerminationSignals::watch([](int signalNumber) { ApplicationControl::shutDown(128 + signalNumber); },
                              [](int signalNumber) {
                                  const int exitCode = 128 + signalNumber;
                                  ForcedExit::after(kOrderlyEndBound, exitCode);
                                  // Before the cancelling, so that the statements it stops end the run without a word.
                                  ApplicationControl::markShuttingDown(exitCode);
                                  db::Connection::cancelAll();
                              });
}

std::unique_ptr<Tdm> createDataModule()
{
    try {
        return std::make_unique<Tdm>();
    } catch (const SilentAbort &) {
        // Whoever stopped the start has told the user already.
    } catch (const std::exception &error) {
        // A missing year database has told the user already and asked the program to end.
        if (!ApplicationControl::terminationRequested()) {
            InstalaTratamentoExcecao();
            frmAppException->AppException(error);
        }
    }
    return nullptr;
}

QTranslator *installQtTranslations(QCoreApplication &app, const QString &folder)
{
    auto *translator = new QTranslator(&app);
    if (!translator->load(QStringLiteral("qtbase_pt_BR"), folder) || !QCoreApplication::installTranslator(translator)) {
        delete translator;
        return nullptr;
    }
    return translator;
}
