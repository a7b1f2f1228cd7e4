#pragma once

#include "FolderTest.h"

#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <gtest/gtest.h>

// Each test gets its own folder; archives are made in it by real tools.
class ZipTest : public FolderTest {
protected:
    bool exists(const QString &relative) const;
    // Every file and folder below `relative`, as relative paths, sorted; folders end in "/".
    QStringList tree(const QString &relative) const;
    // Writes an archive with make_archive.py; see its usage for the layout.
    void pythonArchive(const QString &relative, const QJsonObject &layout) const;
    // Applies `edit` to the bytes of a file in place.
    void patchFile(const QString &relative, const std::function<void(QByteArray &)> &edit) const;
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
