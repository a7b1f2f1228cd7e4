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
    // The error box for a failure's text, with the "." rule applied.
    void failureBox(const QString &failureText);
    // File-open dialog with a filter of description|pattern pairs, opened in `startFolder` (the
    // user's home folder when empty); empty when cancelled.
    virtual std::optional<QString> openFile(const QString &filter, const QString &startFolder) = 0;
    // Folder dialog with a caption, opened in `startFolder` as above; empty when cancelled.
    virtual std::optional<QString> selectFolder(const QString &caption,
                                                const QString &startFolder) = 0;
};

// Shows every failure that reaches the outermost event handler in the error box of one
// dialog service, for as long as it lives.
class FailureBoxes {
public:
    explicit FailureBoxes(DialogService &dialogs);
    ~FailureBoxes();
    FailureBoxes(const FailureBoxes &) = delete;
    FailureBoxes &operator=(const FailureBoxes &) = delete;
};

// The dialog filter "ALL|*|.jpg|*.jpg|" in Qt's syntax: one "description (pattern)" per line.
QString qtFileFilter(const QString &filter);
