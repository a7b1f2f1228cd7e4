#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

// The text of an INI file, read and changed the way the Windows profile functions do: sections
// and keys are found ignoring case (the first of each wins), values are trimmed, and a change
// touches only the line of its key, so every other byte of the file stays as it was.
class IniText {
public:
    explicit IniText(QByteArray content);

    std::optional<QString> value(const QString &section, const QString &key) const;

    // Replaces the key's value in place; a missing key goes after the last key of its section,
    // a missing section to the end of the text.
    void setValue(const QString &section, const QString &key, const QString &value);

    const QByteArray &content() const { return bytes; }

private:
    struct Line {
        qsizetype begin; // first byte
        qsizetype end;   // the line break, or the end of the text
        qsizetype next;  // first byte of the next line
    };
    struct Place {
        int section = -1; // line of the section's header
        int key = -1;     // line of the key
        int lastKey = -1; // last key line of the section, else its header
    };

    void splitLines();
    Place find(const QString &section, const QString &key) const;
    QByteArray lineBreak() const;
    qsizetype valueStart(const Line &line) const;

    QByteArray bytes;
    QList<Line> lines;
};
