#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

// A test with a folder of its own, where its files are written and real tools are run.
class FolderTest : public ::testing::Test {
public:
    QString path(const QString &relative) const { return dir_.filePath(relative); }
    // Writes a file below the folder, making its folders.
    void writeFile(const QString &relative, const QByteArray &data) const;
    QByteArray readFile(const QString &relative) const;
    // Runs a command through sh -c in the folder and returns its output; a nonzero exit fails
    // the test with the command's error output.
    QByteArray shell(const QString &command) const;

private:
    QTemporaryDir dir_;
};

// The text of the Failure that `action` throws, or "(no failure)".
QString failureText(const std::function<void()> &action);
