#pragma once

#include <QString>
#include <optional>

// Modal boxes and file dialogs. Every call blocks until answered.
class DialogService {
public:
    virtual ~DialogService() = default;

    // Confirmation box with OK as the only and default button; true when OK was pressed.
    virtual bool messageOk(const QString &text) = 0;
    // Confirmation box with Yes and No, No the default; true when Yes was pressed.
    virtual bool messageYesNo(const QString &text) = 0;
    // Error box with one OK button; the text is shown as given.
    virtual void errorBox(const QString &text) = 0;
    // File-open dialog with a filter of description|pattern pairs; empty when cancelled.
    virtual std::optional<QString> openFile(const QString &filter) = 0;
    // Folder dialog with a caption and no start folder; empty when cancelled.
    virtual std::optional<QString> selectFolder(const QString &caption) = 0;
};

// The dialog filter "ALL|*.*|.jpg|*.jpg|" in Qt's syntax: one "description (pattern)" per line.
QString qtFileFilter(const QString &filter);
