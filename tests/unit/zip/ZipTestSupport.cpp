#include "ZipTestSupport.h"

#include "platform/runtime/Failure.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QProcess>
#include <QRandomGenerator>
#include <stdexcept>

bool ZipTest::exists(const QString &relative) const
{
    return QFileInfo(path(relative)).exists() || QFileInfo(path(relative)).isSymLink();
}

QStringList ZipTest::tree(const QString &relative) const
{
    const QDir root(path(relative));
    QStringList found;
    QDirIterator it(root.path(),
                    QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo info(it.next());
        const bool folder = info.isDir() && !info.isSymLink();
        found << root.relativeFilePath(info.filePath()) + (folder ? "/" : "");
    }
    found.sort();
    return found;
}

void ZipTest::pythonArchive(const QString &relative, const QJsonObject &layout) const
{
    writeFile(relative + ".json", QJsonDocument(layout).toJson());
    shell(QStringLiteral("python3 '%1' '%2.json' '%2'").arg(ZIP_FIXTURE_SCRIPT, relative));
}

void ZipTest::patchFile(const QString &relative,
                        const std::function<void(QByteArray &)> &edit) const
{
    QByteArray bytes = readFile(relative);
    edit(bytes);
    writeFile(relative, bytes);
}

namespace {

qsizetype nthSignature(const QByteArray &archive, const char *signature, int n)
{
    qsizetype at = -1;
    for (int i = 0; i <= n; ++i) {
        at = archive.indexOf(QByteArray(signature, 4), at + 1);
        if (at < 0)
            throw std::runtime_error("record not found in fixture");
    }
    return at;
}

} // namespace

qsizetype localHeader(const QByteArray &archive, int n)
{
    return nthSignature(archive, "PK\3\4", n);
}

qsizetype centralHeader(const QByteArray &archive, int n)
{
    return nthSignature(archive, "PK\1\2", n);
}

qsizetype endRecord(const QByteArray &archive)
{
    return archive.lastIndexOf(QByteArray("PK\5\6", 4));
}

qsizetype entryData(const QByteArray &archive, int n)
{
    const qsizetype header = localHeader(archive, n);
    return header + 30 + le16At(archive, header + 26) + le16At(archive, header + 28);
}

void putLe16(QByteArray &bytes, qsizetype at, quint16 value)
{
    bytes[at] = static_cast<char>(value & 0xff);
    bytes[at + 1] = static_cast<char>(value >> 8);
}

void putLe32(QByteArray &bytes, qsizetype at, quint32 value)
{
    putLe16(bytes, at, static_cast<quint16>(value & 0xffff));
    putLe16(bytes, at + 2, static_cast<quint16>(value >> 16));
}

quint16 le16At(const QByteArray &bytes, qsizetype at)
{
    return static_cast<quint16>(static_cast<unsigned char>(bytes[at]) |
                                static_cast<unsigned char>(bytes[at + 1]) << 8);
}

QByteArray farRepeatingData()
{
    QRandomGenerator random(20240601);
    QByteArray block(40 * 1024, Qt::Uninitialized);
    for (char &c : block)
        c = static_cast<char>(random.bounded(256));
    return block + block + block;
}
