#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

// Each test gets its own folder; archives are made in it by real tools.
class ArchiveTest : public ::testing::Test {
public:
    QString path(const QString &relative) const { return dir_.filePath(relative); }
    void writeFile(const QString &relative, const QByteArray &data) const;
    QByteArray readFile(const QString &relative) const;
    // Runs a command through sh -c in the test folder and returns its output; a nonzero exit
    // fails the test.
    QByteArray shell(const QString &command) const;
    // A committed RAR archive of tests/unit/archive/rar, copied into the test folder under
    // `name` (by default its own).
    QString rarFixture(const QString &fixture, const QString &name = {}) const;

private:
    QTemporaryDir dir_;
};

// The text of the Failure that `action` throws, or "(no failure)".
QString failureText(const std::function<void()> &action);
