// show FILE: loads FILE into the view as showing a list entry does (decode, fit, centre, labels).
#include "Report.h"
#include "Runner.h"
#include "Verbs.h"
#include "platform/runtime/files/PathFunctions.h"
#include "tests/doubles/NamedControl.h"
#include "view/PictureView.h"
#include "widgets/ImageView.h"

namespace {
// Each run starts from an empty view, so no run holds the previous run's picture meanwhile.
int showVerb(Runner &runner, const QStringList &arguments)
{
    if (arguments.size() != 1)
        return 2;
    const QString path = Path::absolute(arguments.first());
    MainWindow &form = runner.form();
    ImageView &viewer = namedControl<ImageView>(form, "ImageViewer1");
    const double ms =
        runner.timed([&] { viewer.setBitmap(QImage()); }, [&] { form.view().showFile(path); });
    Report::shown(viewer);
    Report::boxes(runner.dialogs());
    Report::timeMs(ms);
    return 0;
}

const VerbRegistration registration("show", "FILE", showVerb);
} // namespace
