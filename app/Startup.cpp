#include "Startup.h"

#include <QCoreApplication>
#include <QTranslator>

#include "data/Tdm.h"
#include "data/TfrmAppException.h"
#include "db/FirebirdRoot.h"
#include "platform/ApplicationControl.h"
#include "platform/MessageService.h"
#include "platform/SilentAbort.h"
#include "platform/TerminationSignals.h"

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
    TerminationSignals::watch([](int signalNumber) { ApplicationControl::shutDown(128 + signalNumber); });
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
