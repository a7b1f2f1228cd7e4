// open PATH: opens PATH the way a user would and reports the list, the view and the boxes.
#include "Report.h"
#include "Runner.h"
#include "UserOpen.h"
#include "Verbs.h"
#include "platform/runtime/files/PathFunctions.h"
#include "platform/toolkit/TImageViewer.h"
#include "platform/toolkit/TListBox.h"

namespace {
int openVerb(Runner &runner, const QStringList &arguments)
{
    if (arguments.size() != 1)
        return 2;
    const QString path = Path::absolute(arguments.first());
    TForm1 &form = runner.form();
    bool refused = false;
    const double ms = runner.timed({}, [&] { refused = !openAsUser(runner, path); });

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
    Report::tempFiles(form.places().temporaryFolder());
    Report::timeMs(ms);
    return 0;
}

const VerbRegistration registration("open", "PATH", openVerb);
} // namespace
