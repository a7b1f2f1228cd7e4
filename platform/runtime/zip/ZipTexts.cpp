#include "ZipTexts.h"

#include <QtGlobal>

namespace zip {

Failure cannotOpenArchive(const QString &path, int error)
{
    return Failure(
        QStringLiteral("ファイル %1 は開けません。 %2 ").arg(path, qt_error_string(error)));
}

Failure streamReadError()
{
    return Failure(QStringLiteral("ストリームからの読み取りエラー"));
}

Failure zipReadError()
{
    return Failure(QStringLiteral("zip ファイルを読み取る際にエラーが発生しました"));
}

Failure badCentralHeaderSignature()
{
    return Failure(QStringLiteral("Zip セントラル ヘッダーのシグネチャが無効です"));
}

Failure badLocalHeaderSignature()
{
    return Failure(QStringLiteral("Zip ローカル ヘッダーのシグネチャが無効です"));
}

Failure unsupportedMethod(quint16 method)
{
    return Failure(QStringLiteral("解凍メソッドに対するサポートが登録されていません: %1")
                       .arg(compressionMethodName(method)));
}

Failure damagedDeflateData()
{
    // zlib's own wording for Z_DATA_ERROR, used for deflate64 as well.
    return Failure(QStringLiteral("data error"));
}

Failure encryptedEntry()
{
    return Failure(QStringLiteral("パスワードが誤っているか、ファイルが壊れています"));
}

Failure cannotCreate(const QString &path, int error)
{
    return Failure(
        QStringLiteral("ファイル \"%1\" を作成できません。%2").arg(path, qt_error_string(error)));
}

Failure invalidPathCharacters()
{
    return Failure(QStringLiteral("パスに無効な文字が含まれています"));
}

Failure noSuchEntry(const QString &name)
{
    return Failure(QStringLiteral("アーカイブにエントリ \"%1\" がありません").arg(name));
}

QString compressionMethodName(quint16 method)
{
    switch (method) {
    case 0:
        return QStringLiteral("Stored");
    case 1:
        return QStringLiteral("Shrunk");
    case 2:
        return QStringLiteral("Reduced1");
    case 3:
        return QStringLiteral("Reduced2");
    case 4:
        return QStringLiteral("Reduced3");
    case 5:
        return QStringLiteral("Reduced4");
    case 6:
        return QStringLiteral("Imploded");
    case 7:
        return QStringLiteral("Tokenizing");
    case 8:
        return QStringLiteral("Deflated");
    case 9:
        return QStringLiteral("Deflate64");
    case 10:
        return QStringLiteral("PKWARE Imploding");
    case 12:
        return QStringLiteral("BZIP2");
    case 14:
        return QStringLiteral("LZMA");
    case 16:
        return QStringLiteral("IBM z/OS CMPSC");
    case 18:
        return QStringLiteral("IBM TERSE");
    case 19:
        return QStringLiteral("IBM LZ77");
    case 20:
    case 93:
        return QStringLiteral("Zstandard");
    case 94:
        return QStringLiteral("MP3");
    case 95:
        return QStringLiteral("XZ");
    case 96:
        return QStringLiteral("JPEG");
    case 97:
        return QStringLiteral("WavPack");
    case 98:
        return QStringLiteral("PPMd");
    case 99:
        return QStringLiteral("AE-x");
    default:
        return QStringLiteral("Unknown");
    }
}

} // namespace zip
