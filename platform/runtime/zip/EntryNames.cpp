#include "EntryNames.h"

#include <QStringDecoder>

namespace zip {

namespace {

QString decodeStrict(const char *codec, const QByteArray &raw, bool *ok)
{
    QStringDecoder decoder(codec, QStringDecoder::Flag::Stateless);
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

char16_t asciiLower(char16_t c)
{
    return (c >= u'A' && c <= u'Z') ? char16_t(c + (u'a' - u'A')) : c;
}

} // namespace

QString decodeEntryName(const QByteArray &raw, bool utf8Flag)
{
    if (utf8Flag)
        return QString::fromUtf8(raw);
    if (isAscii(raw)) // the same in 932 and 437, and the common case
        return QString::fromLatin1(raw);
    bool ok = false;
    QString text = decodeStrict("cp932", raw, &ok);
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

bool sameNameIgnoringAsciiCase(const QString &a, const QString &b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (asciiLower(a[i].unicode()) != asciiLower(b[i].unicode()))
            return false;
    }
    return true;
}

} // namespace zip
