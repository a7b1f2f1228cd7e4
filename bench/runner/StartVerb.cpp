// start [--settings FILE] [--order stored|name] [--go N] [ARGUMENT]: runs the main window's
// start sequence as a start of the program would, with the given settings file and command-line
// argument, and reports the window's placement, what was opened and the boxes shown. An order
// is chosen after the start, as a user would choose it.
#include "BookOptions.h"
#include "Report.h"
#include "Runner.h"
#include "Verbs.h"
#include "collection/Collection.h"
#include "platform/toolkit/EventDispatch.h"
#include "tests/doubles/NamedControl.h"
#include "widgets/ImageView.h"

#include <QCoreApplication>
#include <QElapsedTimer>

namespace {
int startVerb(Runner &, const QStringList &arguments)
{
    QStringList commandLine = arguments;
    QString settings;
    const qsizetype settingsAt = commandLine.indexOf(QStringLiteral("--settings"));
    if (settingsAt >= 0) {
        if (settingsAt + 1 >= commandLine.size())
            return 2;
        settings = commandLine.at(settingsAt + 1);
        commandLine.remove(settingsAt, 2);
    }
    BookOptions options;
    if (!options.take(commandLine) || commandLine.size() > 1)
        return 2;

    ScriptedDialogService dialogs;
    ScriptedClipboardService clipboard;
    ScriptedCursorService cursor;
    ScriptedScreenService screens;
    const FailureBoxes failureBoxes(dialogs);
    MainWindow form(Services{dialogs, clipboard, cursor, screens});
    if (!settings.isEmpty())
        form.places().settingsFile = settings;
    form.setCommandLine(commandLine);
    QElapsedTimer timer;
    timer.start();
    form.show();
    // A failure of the first open is shown from the event loop once the window is up.
    QCoreApplication::processEvents();
    const double ms = double(timer.nsecsElapsed()) / 1e6;
    EventDispatch::invoke([&] {
        options.chooseOrder(form);
        options.goAndClose(form);
    });

    Report::line("geometry", QStringLiteral("%1,%2 %3x%4")
                                 .arg(form.x())
                                 .arg(form.y())
                                 .arg(form.width())
                                 .arg(form.height()));
    const Collection &collection = form.collection();
    Report::line("mode", int(collection.openMode()));
    Report::line("path", collection.openedPath());
    for (const QString &entry : collection.entries())
        Report::line("entry", entry);
    Report::line("count", collection.count());
    Report::line("selected", collection.currentIndex());
    Report::shown(namedControl<ImageView>(form, "ImageViewer1"));
    Report::boxes(dialogs);
    Report::timeMs(ms);
    return 0;
}

const VerbRegistration
    registration("start", "[--settings FILE] [--order stored|name] [--go N] [ARGUMENT]", startVerb);
} // namespace
