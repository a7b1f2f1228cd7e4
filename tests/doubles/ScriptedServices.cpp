#include "tests/doubles/ScriptedServices.h"

namespace {
template <typename T> T takeFront(std::deque<T> &queue, T fallback)
{
    if (queue.empty())
        return fallback;
    T front = queue.front();
    queue.pop_front();
    return front;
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
