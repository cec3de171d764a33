#pragma once

#include <memory>

class QCoreApplication;
class QString;
class QTranslator;
class Tdm;

// Prepares the program's private Firebird root in folder (db::FirebirdRoot),
// before the first call into the client library. When it cannot, it tells the
// user why and returns false, and the program ends: it never opens the files
// in the engine's default mode, which would keep every other process out.
bool prepareFirebird(const QString &folder);

// SIGTERM, SIGINT and SIGHUP end the program at once and without a question
// (ApplicationControl::shutDown), with the exit code a shell gives a process
// the signal ended, 128 + its number: the statements running are cancelled,
// and if the orderly end has not come within five seconds (the GUI thread
// waits on a server that does not answer, on a file that does not open), the
// process ends anyway (ForcedExit). Called again once the first attachment
// has been made, which puts the Firebird client's own handlers in place.
void watchTerminationSignals();

// Creates the shared data module as the program starts. An error on the way
// goes to the application's exception handler (a database without CADCLI shows
// the structure box), unless the user has already been told that the program
// ends; the result is then empty and the program ends with exit code 1.
std::unique_ptr<Tdm> createDataModule();

// Installs Qt's own Portuguese texts (standard buttons, file dialogs) from
// folder. A missing translation file only leaves them in English: nullptr then.
QTranslator *installQtTranslations(QCoreApplication &app, const QString &folder);
