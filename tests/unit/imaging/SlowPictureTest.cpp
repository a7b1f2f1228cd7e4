// Whether a picture is slow to decode is judged from its stored size, read from the file's own
// bytes by name, and never from a header whose lengths do not fit the file.
#include "platform/runtime/imaging/SlowPicture.h"

#include "PictureFixtures.h"
#include "platform/runtime/files/FileNames.h"

#include <QFile>
#include <QtEndian>
#include <cstdio>
#include <zlib.h>

namespace {

// A PNG whose header names a big picture and whose next chunk claims about 2 GB.
QByteArray pngClaimingAHugeChunk()
{
    QByteArray header(13, '\0');
    qToBigEndian<quint32>(6000, header.data());
    qToBigEndian<quint32>(4000, header.data() + 4);
    header[8] = 8;
    header[9] = 2;
    const QByteArray ihdr = QByteArray("IHDR") + header;
    QByteArray png("\x89PNG\r\n\x1a\n", 8);
    char length[4];
    qToBigEndian<quint32>(13, length);
    png += QByteArray(length, 4) + ihdr;
    char crc[4];
    qToBigEndian<quint32>(
        quint32(crc32(0, reinterpret_cast<const Bytef *>(ihdr.constData()), uInt(ihdr.size()))),
        crc);
    png += QByteArray(crc, 4);
    qToBigEndian<quint32>(0x7FFFFFF0, length);
    return png + QByteArray(length, 4) + "tEXtComment\0hello!!!";
}

} // namespace

TEST(SlowPicture, JudgedByTheStoredSize)
{
    PictureFixtures fixtures;
    EXPECT_TRUE(isSlowPicture(fixtures.plain("big.jpg", 4000, 3000, "gray")));
    EXPECT_TRUE(isSlowPicture(fixtures.plain("big.png", 4000, 3000, "gray")));
    EXPECT_FALSE(isSlowPicture(fixtures.plain("small.png", 3000, 3000, "gray")));
    EXPECT_FALSE(isSlowPicture(fixtures.path("missing.png")));
}

// A header that claims more than the file holds is not read: the claim would be allocated.
TEST(SlowPicture, HeaderThatLiesIsNotRead)
{
    PictureFixtures fixtures;
    fixtures.write("claims.png", pngClaimingAHugeChunk());
    EXPECT_FALSE(isSlowPicture(fixtures.path("claims.png")));
}

// A name in another encoding is read by its own bytes.
TEST(SlowPicture, OddNameIsReadByItsBytes)
{
    PictureFixtures fixtures;
    const QString file = fixtures.plain("big.jpg", 4000, 3000, "gray");
    const QString odd = fixtures.path(FileNames::fromBytes("caf\xe9\x8e\xca.jpg"));
    ASSERT_EQ(std::rename(QFile::encodeName(file).constData(), FileNames::toBytes(odd).constData()),
              0);
    EXPECT_TRUE(isSlowPicture(odd));
}
