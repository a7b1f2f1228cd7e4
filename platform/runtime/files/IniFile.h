#pragma once

#include <QString>

// The settings file as the Windows profile functions keep it: every call reads the file afresh
// and every write reaches the disk before it returns, so two instances sharing the file always
// see each other's last write. The file is UTF-8 text.
class IniFile {
public:
    explicit IniFile(const QString &fileName) : path(fileName) {}

    const QString &fileName() const { return path; }

    // The trimmed value, or defaultValue when the file, the section or the key is missing.
    QString ReadString(const QString &section, const QString &key,
                       const QString &defaultValue) const;

    // The value as a signed 32-bit decimal integer ("+" allowed, no hex, nothing else on the
    // line); defaultValue when it is missing or is no such integer.
    int ReadInteger(const QString &section, const QString &key, int defaultValue) const;

    // Writes at once; throws Failure("<path> に書き込めません") and leaves the file whole when
    // the write fails.
    void WriteString(const QString &section, const QString &key, const QString &value);

    void WriteInteger(const QString &section, const QString &key, int value);

private:
    QString path;
};
