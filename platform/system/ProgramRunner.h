#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>

// What a finished program gave back: its exit code (-1 when it could not run or was stopped)
// and what it printed on its standard output.
struct ProgramResult {
    int exitCode = -1;
    QByteArray output;

    bool succeeded() const { return exitCode == 0; }
};

// Runs a program found on PATH with its arguments handed over one by one, never through a
// shell, and waits for it to end.
using ProgramRunner =
    std::function<ProgramResult(const QString &program, const QStringList &arguments)>;

// The real runner. A program that is still running after a few seconds is stopped and counts
// as failed, so a desktop that hangs cannot hang the viewer.
ProgramResult runProgram(const QString &program, const QStringList &arguments);
