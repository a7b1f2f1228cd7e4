#include "PngCodePoints.h"

#include <QtEndian>
#include <zlib.h>

namespace imaging {

std::optional<CodePoints> pngCodePoints(QByteArrayView file)
{
    if (!file.startsWith("\x89PNG\r\n\x1A\n"))
        return std::nullopt;
    qsizetype at = 8;
    while (at + 12 <= file.size()) {
        const quint32 length = qFromBigEndian<quint32>(file.data() + at);
        if (qint64(length) > file.size() - at - 12)
            return std::nullopt;
        const QByteArrayView type = file.sliced(at + 4, 4);
        if (type == "IDAT" || type == "IEND")
            return std::nullopt;
        if (type == "cICP" && length == 4) {
            // The CRC covers the type and the data.
            const auto *checked = reinterpret_cast<const Bytef *>(file.data() + at + 4);
            const quint32 stored = qFromBigEndian<quint32>(file.data() + at + 12);
            if (crc32(crc32(0, nullptr, 0), checked, 8) == stored) {
                const auto *data = reinterpret_cast<const uchar *>(file.data() + at + 8);
                return CodePoints{data[0], data[1], data[2], data[3] != 0};
            }
        }
        at += 12 + qsizetype(length);
    }
    return std::nullopt;
}

} // namespace imaging
