#include "UserOpen.h"

#include "Runner.h"
#include "platform/runtime/files/PathFunctions.h"
#include "platform/toolkit/TAction.h"
#include "platform/toolkit/TImageViewer.h"
#include "tests/doubles/NamedControl.h"

bool openAsUser(Runner &runner, const QString &path)
{
    TForm1 &form = runner.form();
    if (Path::folderExists(path)) {
        runner.dialogs().folderAnswers.assign(1, path);
        namedControl<TAction>(form, "acOpenFolda").execute();
        return true;
    }
    const QStringList dropped{path};
    TImageViewer &viewer = namedControl<TImageViewer>(form, "ImageViewer1");
    if (!viewer.onDragOver(dropped))
        return false;
    viewer.onDragDrop(dropped);
    return true;
}
