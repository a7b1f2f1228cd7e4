#include "ArchiveTexts.h"

namespace archives {

Failure notAnArchive(const QString &path)
{
    return Failure(
        QStringLiteral("ファイル %1 は対応している形式のアーカイブではありません").arg(path));
}

Failure damagedArchive(const QString &path, const QString &detail)
{
    return Failure(
        QStringLiteral("アーカイブ %1 は壊れているため読み取れません (%2)").arg(path, detail));
}

Failure encryptedArchive(const QString &path)
{
    return Failure(
        QStringLiteral("アーカイブ %1 はパスワードで保護されているため開けません").arg(path));
}

Failure partOfVolumeSet(const QString &path)
{
    return Failure(
        QStringLiteral("アーカイブ %1 は複数のファイルに分割されたアーカイブの一部です。"
                       "すべての部分を同じフォルダーに置いて、最初の部分を開いてください")
            .arg(path));
}

Failure encryptedEntry(const QString &name)
{
    return Failure(
        QStringLiteral("エントリ \"%1\" はパスワードで保護されているため読み取れません").arg(name));
}

Failure unreadableEntry(const QString &name, const QString &detail)
{
    // Some formats cannot tell an encrypted entry from a damaged one.
    return Failure(QStringLiteral("エントリ \"%1\" を読み取れません。アーカイブが壊れているか、"
                                  "パスワードで保護されています (%2)")
                       .arg(name, detail));
}

Failure entryTooLarge(const QString &name, qint64 limit)
{
    return Failure(QStringLiteral("エントリ \"%1\" は大きすぎるため読み取れません (上限 %2 バイト)")
                       .arg(name)
                       .arg(limit));
}

Failure archiveChanged(const QString &path)
{
    return Failure(
        QStringLiteral("アーカイブ %1 は開いた後に変更されました。もう一度開いてください")
            .arg(path));
}

} // namespace archives
