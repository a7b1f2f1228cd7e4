#include "tests/doubles/ScriptedServices.h"

#include <QScopeGuard>

namespace {
template <typename T> T takeFront(std::deque<T> &queue, T fallback)
{
    if (queue.empty())
        return fallback;
    // Popped once the front is copied out; GCC 12 warns falsely that a moved-out
    // optional<QString> may be uninitialised in the plain copy, pop, return form.
    const auto popFront = qScopeGuard([&] { queue.pop_front(); });
    return queue.front();
}
} // namespace

bool ScriptedDialogService::messageOk(const QString &text)
{
    notices.append(text);
    return true;
}

bool ScriptedDialogService::messageYesNo(const QString &text)
{
    notices.append(text);
    return takeFront(yesNoAnswers, false);
}

void ScriptedDialogService::errorBox(const QString &text)
{
    errors.append(text);
}

std::optional<QString> ScriptedDialogService::openFile(const QString &filter,
                                                       const QString &startFolder)
{
    filters.append(filter);
    startFolders.append(startFolder);
    return takeFront<std::optional<QString>>(fileAnswers, std::nullopt);
}

std::optional<QString> ScriptedDialogService::selectFolder(const QString &caption,
                                                           const QString &startFolder)
{
    captions.append(caption);
    startFolders.append(startFolder);
    return takeFront<std::optional<QString>>(folderAnswers, std::nullopt);
}
