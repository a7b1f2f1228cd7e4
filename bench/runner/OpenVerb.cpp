// open PATH: opens PATH the way a user would and reports the list, the view and the boxes.
#include "Report.h"
#include "Runner.h"
#include "Verbs.h"
#include "platform/runtime/files/PathFunctions.h"
#include "platform/toolkit/TAction.h"
#include "platform/toolkit/TImageViewer.h"
#include "platform/toolkit/TListBox.h"

namespace {
// A folder is opened through the folder dialog, as a drop of a folder would be refused;
// anything else is dropped on the view, which may refuse it.
int openVerb(Runner &runner, const QStringList &arguments)
{
    if (arguments.size() != 1)
        return 2;
    const QString path = Path::absolute(arguments.first());
    TForm1 &form = runner.form();
    const bool folder = Path::folderExists(path);
    bool refused = false;
    const double ms = runner.timed(
        [&] {
            if (folder)
                runner.dialogs().folderAnswers.assign(1, path);
        },
        [&] {
            if (folder) {
                form.acOpenFolda->execute();
                return;
            }
            const QStringList dropped{path};
            refused = !form.ImageViewer1->onDragOver(dropped);
            if (!refused)
                form.ImageViewer1->onDragDrop(dropped);
        });

    const MainState &st = form.state();
    if (refused)
        Report::line("drop", QStringLiteral("refused"));
    Report::line("mode", st.filOrZip);
    for (const QString &entry : form.ListBox1->items())
        Report::line("entry", entry);
    Report::line("count", form.ListBox1->count());
    Report::line("selected", form.ListBox1->itemIndex());
    Report::shown(*form.ImageViewer1);
    Report::boxes(runner.dialogs());
    Report::tempFiles(st.exePath.isEmpty() ? QString() : st.tempDir());
    Report::timeMs(ms);
    return 0;
}

const VerbRegistration registration("open", "PATH", openVerb);
} // namespace
