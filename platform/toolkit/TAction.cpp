#include "TAction.h"

#include "EventDispatch.h"

TAction::TAction(const QString &name, const QString &text, QObject *parent)
    : QObject(parent), text_(text)
{
    setObjectName(name);
}

bool TAction::execute()
{
    if (!onExecute)
        return false;
    EventDispatch::fire(onExecute);
    return true;
}

TAction *TActionList::add(const QString &name, const QString &text)
{
    auto *action = new TAction(name, text, this);
    actions_.append(action);
    return action;
}

TAction *TActionList::find(const QString &name) const
{
    for (TAction *action : actions_) {
        if (action->objectName() == name)
            return action;
    }
    return nullptr;
}
