#pragma once

#include <string>

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <gtest/gtest.h>

class TestInstallation;

// The program itself (build/app/siops) copied beside the installation, where
// it looks for "MERU.INI", started offscreen with the test driver
// (tests/app/driver) doing task. Killed on destruction when still running.
class RunningProgram
{
public:
    RunningProgram(TestInstallation &install, const QString &task);
    ~RunningProgram();
    RunningProgram(const RunningProgram &) = delete;
    RunningProgram &operator=(const RunningProgram &) = delete;

    // Whether the driver said line within a minute; what the program said is kept.
    bool waitForLine(const QByteArray &line);

    void send(int signalNumber);
    void writeLine();

    // Whether the program ended by itself within the time given (half a minute), with that exit code.
    ::testing::AssertionResult endedWith(int exitCode, int withinMilliseconds = 30000);

    std::string said() const { return m_said.toStdString(); }

private:
    QProcess m_process;
    QByteArray m_said;
};
