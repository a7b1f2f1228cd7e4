// open PATH [--order stored|name] [--go N]: opens PATH the way a user would and reports the
// list, the view and the boxes.
#include "BookOptions.h"
#include "Report.h"
#include "Runner.h"
#include "UserOpen.h"
#include "Verbs.h"
#include "collection/Collection.h"
#include "platform/runtime/files/PathFunctions.h"
#include "platform/runtime/places/ProgramPlaces.h"
#include "platform/toolkit/EventDispatch.h"
#include "tests/doubles/NamedControl.h"
#include "widgets/ImageView.h"

namespace {
int openVerb(Runner &runner, const QStringList &given)
{
    QStringList arguments = given;
    BookOptions options;
    if (!options.take(arguments) || arguments.size() != 1)
        return 2;
    const QString path = Path::absolute(arguments.first());
    MainWindow &form = runner.form();
    EventDispatch::invoke([&] { options.chooseOrder(form); });
    bool refused = false;
    const double ms = runner.timed({}, [&] { refused = !openAsUser(runner, path); });
    EventDispatch::invoke([&] { options.goAndClose(form); });

    const Collection &collection = form.collection();
    if (refused)
        Report::line("drop", QStringLiteral("refused"));
    Report::line("mode", int(collection.openMode()));
    for (const QString &entry : collection.entries())
        Report::line("entry", entry);
    Report::line("count", collection.count());
    Report::line("selected", collection.currentIndex());
    Report::shown(namedControl<ImageView>(form, "ImageViewer1"));
    Report::boxes(runner.dialogs());
    Report::tempFiles(form.places().tempFolder);
    Report::timeMs(ms);
    return 0;
}

const VerbRegistration registration("open", "PATH [--order stored|name] [--go N]", openVerb);
} // namespace
