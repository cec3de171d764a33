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
    // What the program does on a hang-up (SIGHUP): what a terminal's shell
    // leaves it (Default), or what nohup leaves it (Ignored).
    enum class Hangup { Default, Ignored };
    // How the program may end: through its own shutdown only, or also by the
    // bound on that shutdown (ForcedExit), where what it waits on never comes.
    enum class Ending { Orderly, OrderlyOrForced };

    RunningProgram(TestInstallation &install, const QString &task, Hangup hangup = Hangup::Default);
    ~RunningProgram();
    RunningProgram(const RunningProgram &) = delete;
    RunningProgram &operator=(const RunningProgram &) = delete;

    // Whether the driver said line within a minute; what the program said is kept.
    bool waitForLine(const QByteArray &line);

    void send(int signalNumber);
    void writeLine();

    // Whether the program ended by itself within the time given (half a minute), with that exit code, as ending allows.
    ::testing::AssertionResult endedWith(int exitCode, Ending ending = Ending::Orderly, int withinMilliseconds = 30000);

    // Whether what a program wrote to its standard error tells of an end forced by the bound.
    static bool saysItWasForced(const QByteArray &output);

    std::string said() const { return m_said.toStdString(); }

private:
    QProcess m_process;
    QByteArray m_said;
};
