#pragma once

#include "WindowFixture.h"

#include <QSize>
#include <QStringList>

// The real main window from the shared window fixture, its executable folder (and so its
// temporary folder) inside the test folder, and archives made there by real tools.
//
// Layout of the test folder: src/ the files that go into archives, exe/ the executable folder
// with exe/temp as the extraction folder, and the archives themselves at the top.
class ArchiveFixture : public WindowFixture {
public:
    ArchiveFixture();

    QString tempDir() const { return path(QStringLiteral("exe/temp")); }

    // A picture below src/, in the format its extension names.
    void image(const QString &relative, QSize size) const;
    // A file below src/ holding `text`; a name ending in "/" makes a folder.
    void file(const QString &relative, const QByteArray &text = "text") const;
    // Runs a tool in src/; false (with the tool's output logged) when it fails.
    bool run(const QString &program, const QStringList &arguments) const;
    // Runs a python3 script in src/ with the archive path as its first argument.
    bool python(const QString &archive, const QString &script) const;

    // Drops a path on the image view, as the file manager would.
    void drop(const QString &path);
    // Clicks a row of the image list.
    void clickRow(int row);

    // Every file and folder below a folder, relative and sorted; folders end in "/".
    static QStringList tree(const QString &folder);
};
