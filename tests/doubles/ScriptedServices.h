#pragma once

#include "platform/toolkit/services/DesktopServices.h"
#include "platform/toolkit/services/DialogService.h"

#include <QStringList>
#include <deque>

// Test and runner doubles: answers are scripted in advance, every text is recorded.
class ScriptedDialogService : public DialogService {
public:
    bool messageOk(const QString &text) override;
    bool messageYesNo(const QString &text) override;
    void errorBox(const QString &text) override;
    std::optional<QString> openFile(const QString &filter, const QString &startFolder) override;
    std::optional<QString> selectFolder(const QString &caption,
                                        const QString &startFolder) override;

    // Answers handed out in order; an empty queue answers No / cancel.
    std::deque<bool> yesNoAnswers;
    std::deque<std::optional<QString>> fileAnswers;
    std::deque<std::optional<QString>> folderAnswers;

    QStringList notices;      // texts of messageOk and messageYesNo, in order
    QStringList errors;       // texts of errorBox, in order
    QStringList filters;      // filters the file dialog was opened with
    QStringList captions;     // captions the folder dialog was opened with
    QStringList startFolders; // folders either dialog was opened in, in order
};

class ScriptedClipboardService : public ClipboardService {
public:
    void setImage(const QImage &image) override { this->image = image; }
    QImage image;
};

class ScriptedCursorService : public CursorService {
public:
    Cursor cursor() const override { return current; }
    void setCursor(Cursor cursor) override
    {
        current = cursor;
        changes.append(cursor);
    }
    Cursor current = Cursor::Default;
    QList<Cursor> changes;
};

class ScriptedScreenService : public ScreenService {
public:
    QList<QRect> workAreas() const override { return areas; }
    std::optional<QMargins> frameMargins(const QWidget &) const override { return frame; }
    QList<QRect> areas{QRect(0, 0, 1920, 1040)};
    std::optional<QMargins> frame = QMargins();
};
