#pragma once

#include "DesktopServices.h"
#include "DialogService.h"

class QWidget;

// The services over Qt's own dialogs, clipboard, cursor and screens.
class QtDialogService : public DialogService {
public:
    // Boxes are centred over the window that owns them.
    void setOwner(QWidget *owner) { owner_ = owner; }

    bool messageOk(const QString &text) override;
    bool messageYesNo(const QString &text) override;
    void errorBox(const QString &text) override;
    std::optional<QString> openFile(const QString &filter, const QString &startFolder) override;
    std::optional<QString> selectFolder(const QString &caption,
                                        const QString &startFolder) override;

private:
    QWidget *owner_ = nullptr;
};

class QtClipboardService : public ClipboardService {
public:
    void setImage(const QImage &image) override;
};

class QtCursorService : public CursorService {
public:
    Cursor cursor() const override { return cursor_; }
    void setCursor(Cursor cursor) override;

private:
    Cursor cursor_ = Cursor::Default;
};

class QtScreenService : public ScreenService {
public:
    QList<QRect> workAreas() const override;
    std::optional<QMargins> frameMargins(const QWidget &window) const override;
};
