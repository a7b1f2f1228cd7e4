#include "TPopupMenu.h"

#include "EventDispatch.h"
#include "TAction.h"

QAction *TPopupMenu::addItem(const char *name, const QIcon &glyph, TAction *action,
                             const QString &ownText)
{
    return addItem(name, glyph, ownText.isEmpty() ? action->text() : ownText,
                   [action] { action->execute(); });
}

QAction *TPopupMenu::addItem(const char *name, const QIcon &glyph, const QString &text,
                             std::function<void()> onClick)
{
    QAction *item = addAction(glyph, text);
    item->setObjectName(QString::fromLatin1(name));
    item->setIconVisibleInMenu(true);
    connect(item, &QAction::triggered, this, [onClick] { EventDispatch::invoke(onClick); });
    return item;
}
