#pragma once

#include <QMenu>
#include <functional>

class TAction;

// Popup menu whose items run commands or handlers of their own.
class TPopupMenu : public QMenu {
    Q_OBJECT
public:
    explicit TPopupMenu(QWidget *parent = nullptr) : QMenu(parent) {}

    // An item that runs a command; it shows the command's text unless given its own.
    QAction *addItem(const char *name, const QIcon &glyph, TAction *action,
                     const QString &ownText = {});
    // An item with a handler of its own.
    QAction *addItem(const char *name, const QIcon &glyph, const QString &text,
                     std::function<void()> onClick);
    // Opens the menu at a screen position without blocking the caller.
    void popupAt(const QPoint &screenPosition) { popup(screenPosition); }
};
