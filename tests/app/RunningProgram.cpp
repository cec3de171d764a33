/*
 * Copies the built program into a test installation and starts it as a child process, with Qt set
 * to run offscreen and a driver plugin doing the given task. A test can then watch its standard
 * output for lines, send it signals, write a newline to it and judge how it ended. What
 * waitForLine and endedWith read builds up in m_said, so a line seen once stays found and every
 * failure message shows all the program said. The destructor kills a program still running, so a
 * test that fails early leaves no process behind.
 */
#include "RunningProgram.h"

#include <csignal>

#include <QFile>
#include <QProcessEnvironment>

#include "support/TestInstallation.h"

RunningProgram::RunningProgram(TestInstallation &install, const QString &task, Hangup hangup)
{
    const QString program = install.root() + QStringLiteral("/siops");
    QFile::copy(QStringLiteral(MERU_PROGRAM), program);
    QFile::setPermissions(program, QFile::permissions(QStringLiteral(MERU_PROGRAM)));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("QT_PLUGIN_PATH"), QStringLiteral(MERU_DRIVER_PLUGINS));
    // Qt reads this variable as the plugin name, a colon, then its parameter: the task "idle"
    // gives "siopsdriver:idle".
    environment.insert(QStringLiteral("QT_QPA_GENERIC_PLUGINS"), QStringLiteral("siopsdriver:") + task);
    // Read only by a program built with the sanitizers: the Firebird client's own allocations are no leak of ours.
    environment.insert(QStringLiteral("LSAN_OPTIONS"), QStringLiteral("suppressions=" MERU_LSAN_SUPPRESSIONS));
    environment.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("intercept_tls_get_addr=0"));
    m_process.setProcessEnvironment(environment);
    // The driver's lines come on standard output alone, so waitForLine can split them. Standard
    // error, where the forced-end notice is looked for, stays apart until endedWith reads both.
    m_process.setProcessChannelMode(QProcess::SeparateChannels);
    // Whatever the test runner was started with (nohup, a terminal), the program gets the hang-up the test says.
    m_process.setChildProcessModifier([hangup] { ::signal(SIGHUP, hangup == Hangup::Ignored ? SIG_IGN : SIG_DFL); });
    // Nothing waits for the start here. If the program fails to start, its state stays NotRunning
    // and waitForLine returns false at once.
    m_process.start(program, {});
}

RunningProgram::~RunningProgram()
{
    // It waits after the kill so the process has ended before m_process itself is destroyed.
    if (m_process.state() != QProcess::NotRunning) {
        m_process.kill();
        m_process.waitForFinished(10000);
    }
}

bool RunningProgram::waitForLine(const QByteArray &line)
{
    // The loop runs at most 60 rounds of up to one second each, about a minute, and stops early
    // once the process has ended.
    for (int second = 0; second < 60 && m_process.state() != QProcess::NotRunning; ++second) {
        m_process.waitForReadyRead(1000);
        m_said += m_process.readAllStandardOutput();
        // The match is on whole lines: "a\nidle\n" splits into ["a","idle",""], which contains
        // "idle", while a line such as "idle now" would not match.
        if (m_said.split('\n').contains(line))
            return true;
    }
    return false;
}

// Uses POSIX kill rather than QProcess::terminate so any signal number, such as SIGINT or SIGHUP,
// can be sent.
void RunningProgram::send(int signalNumber)
{
    ::kill(static_cast<pid_t>(m_process.processId()), signalNumber);
}

// Writes to the program's standard input. The tests use it to let a run that waits for a line go
// on.
void RunningProgram::writeLine()
{
    m_process.write("\n");
}

bool RunningProgram::saysItWasForced(const QByteArray &output)
{
    // A plain substring search, so the phrase counts wherever it appears in the output.
    return output.contains(QByteArrayLiteral("Encerramento forçado"));
}

::testing::AssertionResult RunningProgram::endedWith(int exitCode, Ending ending, int withinMilliseconds)
{
    // Both channels are read whether or not the program ended, so each message below shows
    // everything it said.
    const bool ended = m_process.waitForFinished(withinMilliseconds);
    m_said += m_process.readAllStandardOutput() + m_process.readAllStandardError();
    if (!ended)
        return ::testing::AssertionFailure() << "still running; it said:\n" << m_said.toStdString();
    // A death by signal gives CrashExit and fails here even if the code matches. A passing SIGTERM
    // case needs the program to exit by itself with 128 + 15 = 143.
    if (m_process.exitStatus() != QProcess::NormalExit || m_process.exitCode() != exitCode)
        return ::testing::AssertionFailure()
               << "ended with " << m_process.exitCode() << " (status " << m_process.exitStatus() << "); it said:\n"
               << m_said.toStdString();
    // Under OrderlyOrForced this check is skipped, and a forced end passes.
    if (ending == Ending::Orderly && saysItWasForced(m_said))
        return ::testing::AssertionFailure() << "the end was forced, not orderly; it said:\n" << m_said.toStdString();
    return ::testing::AssertionSuccess();
}
