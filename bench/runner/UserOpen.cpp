#include "UserOpen.h"

#include "Runner.h"
#include "platform/runtime/files/PathFunctions.h"
#include "tests/doubles/NamedControl.h"
#include "widgets/ImageView.h"

#include <QAction>

bool openAsUser(Runner &runner, const QString &path)
{
    MainWindow &form = runner.form();
    if (Path::folderExists(path)) {
        runner.dialogs().folderAnswers.assign(1, path);
        namedControl<QAction>(form, "acOpenFolda").trigger();
        return true;
    }
    const QStringList dropped{path};
    ImageView &viewer = namedControl<ImageView>(form, "ImageViewer1");
    if (!viewer.acceptsDrop(dropped))
        return false;
    emit viewer.filesDropped(dropped);
    return true;
}
