// Names libarchive hands over as bytes: UTF-8, else code page 932, else the lossless rule of
// file names, so that no two names become one.
#include "platform/runtime/archive/ArchiveEntryNames.h"

#include "platform/runtime/files/FileNames.h"

#include <gtest/gtest.h>

TEST(ArchiveEntryNames, DecodeUtf8ThenCodePage932ThenKeepTheBytes)
{
    const QString photo = QStringLiteral("写真/夕焼け.jpg");
    EXPECT_EQ(archives::decodeEntryName("plain/a.JPG"), "plain/a.JPG");
    EXPECT_EQ(archives::decodeEntryName(photo.toUtf8()), photo);
    EXPECT_EQ(
        archives::decodeEntryName(QByteArray("\x8e\xca\x90\x5e/\x97\x5b\x8f\xc4\x82\xaf.jpg")),
        photo);
    for (const QByteArray &raw : {QByteArray("bad\xff.jpg"), QByteArray("\x82.jpg")}) {
        const QString name = archives::decodeEntryName(raw);
        EXPECT_EQ(FileNames::toBytes(name), raw) << raw.toHex().toStdString();
    }
}
