#include "ArchiveEntryNames.h"

#include "platform/runtime/files/FileNames.h"

#include <QStringDecoder>

namespace archives {
namespace {

bool decodesStrictly(const char *codec, QByteArrayView raw, QString &text)
{
    // An initial byte order mark is part of the name, not a hint to drop.
    QStringDecoder decoder(codec, QStringDecoder::Flag::Stateless |
                                      QStringDecoder::Flag::ConvertInitialBom);
    text = decoder.decode(raw);
    return decoder.isValid() && !decoder.hasError();
}

} // namespace

QString decodeEntryName(QByteArrayView raw)
{
    QString text;
    if (decodesStrictly("UTF-8", raw, text) || decodesStrictly("cp932", raw, text))
        return text;
    return FileNames::fromBytes(raw);
}

} // namespace archives
