#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

// Each test gets its own folder; archives are made in it by real tools.
class ZipTest : public ::testing::Test {
protected:
    QString path(const QString &relative) const { return dir_.filePath(relative); }
    void writeFile(const QString &relative, const QByteArray &data) const;
    QByteArray readFile(const QString &relative) const;
    bool exists(const QString &relative) const;
    // Every file and folder below `relative`, as relative paths, sorted; folders end in "/".
    QStringList tree(const QString &relative) const;

    // Runs a tool (through sh -c) in the test folder; a nonzero exit fails the test.
    void shell(const QString &command) const;
    // Writes an archive with make_archive.py; see its usage for the layout.
    void pythonArchive(const QString &relative, const QJsonObject &layout) const;
    // Applies `edit` to the bytes of a file in place.
    void patchFile(const QString &relative, const std::function<void(QByteArray &)> &edit) const;

private:
    QTemporaryDir dir_;
};

// Byte offsets of ZIP records in a small archive: the n-th local header,
// central header, and the end record.
qsizetype localHeader(const QByteArray &archive, int n = 0);
qsizetype centralHeader(const QByteArray &archive, int n = 0);
qsizetype endRecord(const QByteArray &archive);
// Where the data of the n-th entry begins, after its local header.
qsizetype entryData(const QByteArray &archive, int n = 0);
void putLe16(QByteArray &bytes, qsizetype at, quint16 value);
void putLe32(QByteArray &bytes, qsizetype at, quint32 value);
quint16 le16At(const QByteArray &bytes, qsizetype at);

// Data that compresses only with matches reaching far back: a random block
// repeated after itself, more than 32 KiB and less than 64 KiB back.
QByteArray farRepeatingData();

// The text of the Failure that `action` throws, or "(no failure)".
QString failureText(const std::function<void()> &action);
