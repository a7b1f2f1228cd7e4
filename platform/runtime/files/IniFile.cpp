#include "IniFile.h"

#include "IniText.h"
#include "WholeFile.h"
#include "platform/runtime/Failure.h"

#include <limits>
#include <optional>

namespace {

std::optional<int> decimalInteger(const QString &text)
{
    qsizetype at = 0;
    const bool negative = text.startsWith(u'-');
    if (negative || text.startsWith(u'+'))
        at = 1;
    if (at == text.size())
        return std::nullopt;
    const qint64 limit = negative ? -qint64(std::numeric_limits<int>::min())
                                  : qint64(std::numeric_limits<int>::max());
    qint64 magnitude = 0;
    for (; at < text.size(); ++at) {
        const char16_t c = text.at(at).unicode();
        if (c < u'0' || c > u'9')
            return std::nullopt;
        magnitude = magnitude * 10 + (c - u'0');
        if (magnitude > limit)
            return std::nullopt;
    }
    return int(negative ? -magnitude : magnitude);
}

} // namespace

QString IniFile::ReadString(const QString &section, const QString &key,
                            const QString &defaultValue) const
{
    QByteArray content;
    if (!WholeFile::read(path, content))
        return defaultValue;
    return IniText(content).value(section, key).value_or(defaultValue);
}

int IniFile::ReadInteger(const QString &section, const QString &key, int defaultValue) const
{
    return decimalInteger(ReadString(section, key, QString())).value_or(defaultValue);
}

void IniFile::WriteString(const QString &section, const QString &key, const QString &value)
{
    QByteArray content;
    // A file that exists but cannot be read is not overwritten: its other keys would be lost.
    if (WholeFile::read(path, content)) {
        IniText text(content);
        text.setValue(section, key, value);
        if (WholeFile::replace(path, text.content()))
            return;
    }
    throw Failure(path + QStringLiteral(" に書き込めません"));
}

void IniFile::WriteInteger(const QString &section, const QString &key, int value)
{
    WriteString(section, key, QString::number(value));
}
