// show FILE [--pixel X,Y]: loads FILE into the view as showing a list entry does (decode, fit,
// centre, labels), and reports the colour of one pixel of the decoded picture when asked.
#include "PixelProbe.h"
#include "Report.h"
#include "Runner.h"
#include "Verbs.h"
#include "platform/runtime/files/PathFunctions.h"
#include "tests/doubles/NamedControl.h"
#include "view/PictureView.h"
#include "widgets/ImageView.h"

namespace {
// Each run starts from an empty view, so no run holds the previous run's picture meanwhile.
int showVerb(Runner &runner, const QStringList &given)
{
    QStringList arguments = given;
    PixelProbe probe;
    if (!probe.take(arguments) || arguments.size() != 1)
        return 2;
    const QString path = Path::absolute(arguments.first());
    MainWindow &form = runner.form();
    ImageView &viewer = namedControl<ImageView>(form, "ImageViewer1");
    const double ms =
        runner.timed([&] { viewer.setBitmap(QImage()); }, [&] { form.view().showFile(path); });
    Report::shown(viewer);
    if (probe.requested())
        Report::line("pixel", probe.describe(viewer.bitmap()));
    Report::boxes(runner.dialogs());
    Report::timeMs(ms);
    return 0;
}

const VerbRegistration registration("show", "FILE [--pixel X,Y]", showVerb);
} // namespace
