#include "IniText.h"

#include "FileNames.h"

namespace {

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

QByteArray trimmed(QByteArray text)
{
    qsizetype from = 0;
    qsizetype to = text.size();
    while (from < to && isBlank(text[from]))
        ++from;
    while (to > from && isBlank(text[to - 1]))
        --to;
    return text.mid(from, to - from);
}

bool isQuoted(const QByteArray &text)
{
    return text.size() >= 2 && (text.front() == '"' || text.front() == '\'') &&
           text.back() == text.front();
}

bool sameName(const QByteArray &stored, const QString &wanted)
{
    return QString::fromUtf8(stored).compare(wanted, Qt::CaseInsensitive) == 0;
}

// A line break cannot stand in a line of its own without breaking up the file, so a value
// holding one is written quoted with backslash escapes. Every other value keeps the plain form:
// reading trims it and drops one pair of enclosing quotes, so a value that would lose something
// that way is written inside quotes. Those quoted values always begin or end with a blank or a
// quote; an escaped value never does (such ends are escaped too), which tells the two apart.
struct Escape {
    char raw;
    char letter;
    bool onlyAtEnds;
};
constexpr Escape Escapes[] = {{'\\', '\\', false}, {'\r', 'r', false}, {'\n', 'n', false},
                              {' ', 's', true},    {'\t', 't', true},  {'"', '"', true},
                              {'\'', '\'', true}};

char escapeLetter(char raw, bool atEnd)
{
    for (const Escape &escape : Escapes) {
        if (escape.raw == raw && (atEnd || !escape.onlyAtEnds))
            return escape.letter;
    }
    return 0;
}

std::optional<char> unescaped(char letter)
{
    for (const Escape &escape : Escapes) {
        if (escape.letter == letter)
            return escape.raw;
    }
    return std::nullopt;
}

QByteArray escaped(const QByteArray &text)
{
    QByteArray out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char letter = escapeLetter(text[i], i == 0 || i == text.size() - 1);
        if (letter)
            out.append('\\').append(letter);
        else
            out.append(text[i]);
    }
    return out;
}

// The escaped value's text, or nothing when inner is no escaped value.
std::optional<QByteArray> unescapedValue(const QByteArray &inner)
{
    if (inner.isEmpty() || isBlank(inner.front()) || isBlank(inner.back()) || isQuoted(inner))
        return std::nullopt;
    QByteArray out;
    bool lineBreak = false;
    for (qsizetype i = 0; i < inner.size(); ++i) {
        if (inner[i] != '\\') {
            out.append(inner[i]);
            continue;
        }
        const std::optional<char> c = i + 1 < inner.size() ? unescaped(inner[++i]) : std::nullopt;
        if (!c)
            return std::nullopt;
        lineBreak = lineBreak || *c == '\r' || *c == '\n';
        out.append(*c);
    }
    return lineBreak ? std::optional(out) : std::nullopt;
}

// Values are file names as often as not, so their bytes pass through unchanged (see FileNames).
QByteArray encodedValue(const QString &value)
{
    const QByteArray text = FileNames::toBytes(value);
    if (text.contains('\r') || text.contains('\n'))
        return '"' + escaped(text) + '"';
    const bool loses = !text.isEmpty() && (isBlank(text.front()) || isBlank(text.back()));
    if (loses || isQuoted(text))
        return '"' + text + '"';
    return text;
}

} // namespace

IniText::IniText(QByteArray content) : bytes(std::move(content))
{
    splitLines();
}

void IniText::splitLines()
{
    lines.clear();
    qsizetype at = bytes.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    while (at < bytes.size()) {
        const qsizetype feed = bytes.indexOf('\n', at);
        const qsizetype next = feed < 0 ? bytes.size() : feed + 1;
        qsizetype end = feed < 0 ? bytes.size() : feed;
        if (end > at && bytes[end - 1] == '\r')
            --end;
        lines.append({at, end, next});
        at = next;
    }
}

IniText::Place IniText::find(const QString &section, const QString &key) const
{
    Place place;
    for (int i = 0; i < lines.size(); ++i) {
        const QByteArray text = trimmed(bytes.mid(lines[i].begin, lines[i].end - lines[i].begin));
        if (text.startsWith('[')) {
            if (place.section >= 0)
                break;
            const qsizetype close = text.indexOf(']');
            const QByteArray name = text.mid(1, close < 0 ? -1 : close - 1);
            if (sameName(trimmed(name), section))
                place.section = place.lastKey = i;
            continue;
        }
        if (place.section < 0 || text.startsWith(';'))
            continue;
        const qsizetype equals = text.indexOf('=');
        const QByteArray name = trimmed(text.left(equals));
        if (equals <= 0 || name.isEmpty())
            continue;
        place.lastKey = i;
        if (place.key < 0 && sameName(name, key))
            place.key = i;
    }
    return place;
}

qsizetype IniText::valueStart(const Line &line) const
{
    qsizetype at = bytes.indexOf('=', line.begin) + 1;
    while (at < line.end && isBlank(bytes[at]))
        ++at;
    return at;
}

std::optional<QString> IniText::value(const QString &section, const QString &key) const
{
    const Place place = find(section, key);
    if (place.key < 0)
        return std::nullopt;
    const Line &line = lines[place.key];
    const qsizetype from = valueStart(line);
    QByteArray text = trimmed(bytes.mid(from, line.end - from));
    if (isQuoted(text)) {
        text = text.mid(1, text.size() - 2);
        if (const std::optional<QByteArray> unescaped = unescapedValue(text))
            text = *unescaped;
    }
    return FileNames::fromBytes(text);
}

QByteArray IniText::lineBreak() const
{
    const qsizetype feed = bytes.indexOf('\n');
    return (feed > 0 && bytes[feed - 1] == '\r') ? QByteArrayLiteral("\r\n")
                                                 : QByteArrayLiteral("\n");
}

void IniText::setValue(const QString &section, const QString &key, const QString &value)
{
    const Place place = find(section, key);
    const QByteArray encoded = encodedValue(value);
    const QByteArray entry = key.toUtf8() + '=' + encoded;
    if (place.key >= 0) {
        const Line &line = lines[place.key];
        const qsizetype from = valueStart(line);
        bytes.replace(from, line.end - from, encoded);
    } else if (place.section >= 0) {
        const Line &after = lines[place.lastKey];
        if (after.next == after.end)
            bytes.insert(after.next, lineBreak() + entry);
        else
            bytes.insert(after.next, entry + lineBreak());
    } else {
        if (!lines.isEmpty() && lines.last().next == lines.last().end)
            bytes.append(lineBreak());
        bytes.append('[' + section.toUtf8() + ']' + lineBreak() + entry + lineBreak());
    }
    splitLines();
}
