#include "UserOpen.h"

#include "Runner.h"
#include "platform/runtime/files/PathFunctions.h"
#include "platform/toolkit/TAction.h"
#include "platform/toolkit/TImageViewer.h"

bool openAsUser(Runner &runner, const QString &path)
{
    TForm1 &form = runner.form();
    if (Path::folderExists(path)) {
        runner.dialogs().folderAnswers.assign(1, path);
        form.acOpenFolda->execute();
        return true;
    }
    const QStringList dropped{path};
    if (!form.ImageViewer1->onDragOver(dropped))
        return false;
    form.ImageViewer1->onDragDrop(dropped);
    return true;
}
