// open PATH: opens PATH the way a user would and reports the list, the view and the boxes.
#include "Report.h"
#include "Runner.h"
#include "UserOpen.h"
#include "Verbs.h"
#include "collection/Collection.h"
#include "platform/runtime/files/PathFunctions.h"
#include "platform/runtime/places/ProgramPlaces.h"
#include "platform/toolkit/TImageViewer.h"
#include "platform/toolkit/TListBox.h"
#include "tests/doubles/NamedControl.h"

namespace {
int openVerb(Runner &runner, const QStringList &arguments)
{
    if (arguments.size() != 1)
        return 2;
    const QString path = Path::absolute(arguments.first());
    TForm1 &form = runner.form();
    bool refused = false;
    const double ms = runner.timed({}, [&] { refused = !openAsUser(runner, path); });

    const TListBox &list = namedControl<TListBox>(form, "ListBox1");
    if (refused)
        Report::line("drop", QStringLiteral("refused"));
    Report::line("mode", form.collection().openMode());
    for (const QString &entry : list.items())
        Report::line("entry", entry);
    Report::line("count", list.count());
    Report::line("selected", list.itemIndex());
    Report::shown(namedControl<TImageViewer>(form, "ImageViewer1"));
    Report::boxes(runner.dialogs());
    Report::tempFiles(form.places().tempFolder);
    Report::timeMs(ms);
    return 0;
}

const VerbRegistration registration("open", "PATH", openVerb);
} // namespace
