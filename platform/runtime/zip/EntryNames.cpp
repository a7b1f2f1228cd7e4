#include "EntryNames.h"

#include <QStringDecoder>
#include <QtEndian>
#include <algorithm>
#include <optional>
#include <zlib.h>

namespace zip {

namespace {

QString decodeStrict(const char *codec, QByteArrayView raw, bool *ok)
{
    // An initial byte order mark is part of the name, not a hint to drop.
    QStringDecoder decoder(codec, QStringDecoder::Flag::Stateless |
                                      QStringDecoder::Flag::ConvertInitialBom);
    QString text = decoder.decode(raw);
    *ok = decoder.isValid() && !decoder.hasError();
    return text;
}

bool isAscii(const QByteArray &raw)
{
    for (char c : raw) {
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    }
    return true;
}

// Version 1: a version byte, the CRC-32 of the name bytes it was written for, the UTF-8 name.
// A field whose CRC does not match belongs to a name that a later tool changed.
std::optional<QString> unicodePathName(const QByteArray &raw, QByteArrayView field)
{
    if (field.size() < 5 || field[0] != 1)
        return std::nullopt;
    const std::uint32_t crc = qFromLittleEndian<std::uint32_t>(field.data() + 1);
    if (crc != crc32_z(0, reinterpret_cast<const Bytef *>(raw.constData()),
                       static_cast<std::size_t>(raw.size())))
        return std::nullopt;
    bool ok = false;
    QString name = decodeStrict("UTF-8", field.sliced(5), &ok);
    if (!ok)
        return std::nullopt;
    return name;
}

} // namespace

QString decodeEntryName(const QByteArray &raw, bool utf8Flag, QByteArrayView unicodePath)
{
    if (utf8Flag)
        return QString::fromUtf8(raw);
    if (std::optional<QString> name = unicodePathName(raw, unicodePath))
        return *name;
    if (isAscii(raw)) // the same in every encoding tried below, and the common case
        return QString::fromLatin1(raw);
    bool ok = false;
    // Code page 932 text is almost never valid UTF-8: its lead bytes 0x81-0x9F are
    // continuation bytes there.
    QString text = decodeStrict("UTF-8", raw, &ok);
    if (ok)
        return text;
    text = decodeStrict("cp932", raw, &ok);
    if (ok)
        return text;
    // Every byte has a meaning in 437, so this cannot fail.
    return decodeStrict("cp437", raw, &ok);
}

bool isSafeEntryName(const QString &name)
{
    if (name.startsWith(u'/') || name.startsWith(u'\\') || name.contains(QChar(0)))
        return false;
    qsizetype start = 0;
    for (qsizetype i = 0; i <= name.size(); ++i) {
        if (i < name.size() && name[i] != u'/' && name[i] != u'\\')
            continue;
        if (QStringView(name).sliced(start, i - start) == u"..")
            return false;
        start = i + 1;
    }
    return true;
}

} // namespace zip
