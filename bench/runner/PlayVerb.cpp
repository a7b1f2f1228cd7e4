// play FILE [--frames N]: shows FILE as showing a list entry does and plays N frames after the
// first (by default one round, back to the first frame) with no wait between them: each frame's
// delay runs out as soon as the view asks for it, so the time is what decoding the frames
// takes, and the peak memory of the process is that of a long animation played through.
#include "Report.h"
#include "Runner.h"
#include "Verbs.h"
#include "platform/runtime/files/PathFunctions.h"
#include "platform/runtime/imaging/PictureFrames.h"
#include "tests/doubles/HeldCountdown.h"
#include "tests/doubles/NamedControl.h"
#include "view/Animation.h"
#include "view/PictureView.h"
#include "widgets/ImageView.h"

#include <QCoreApplication>

namespace {

int framesWanted(QStringList &arguments)
{
    const qsizetype at = arguments.indexOf("--frames");
    if (at < 0 || at + 1 >= arguments.size())
        return 0;
    const int frames = arguments.at(at + 1).toInt();
    arguments.remove(at, 2);
    return frames;
}

int playVerb(Runner &runner, const QStringList &given)
{
    QStringList arguments = given;
    const int wanted = framesWanted(arguments);
    if (arguments.size() != 1 || wanted < 0)
        return 2;
    const QString path = Path::absolute(arguments.first());
    // A still picture is shown, and then nothing more happens that could be waited for.
    const bool still = framedPictureBytes(path).isEmpty();
    MainWindow &form = runner.form();
    ImageView &viewer = namedControl<ImageView>(form, "ImageViewer1");
    Animation &animation = form.view().animation();
    auto held = std::make_unique<HeldCountdown>();
    HeldCountdown &clock = *held;
    animation.setCountdown(std::move(held));

    int shown = 0;
    bool ended = false;
    qint64 delays = 0;
    QObject::connect(&animation, &Animation::frameShown, [&] { ++shown; });
    QObject::connect(&animation, &Animation::ended, [&] { ended = true; });
    const auto played = [&] {
        return ended || (wanted > 0 ? shown >= wanted : shown > 0 && animation.shownFrame() == 0);
    };
    const double ms = runner.timed(
        [&] {
            animation.stop();
            viewer.setBitmap(QImage());
            shown = 0;
            ended = false;
            delays = 0;
        },
        [&] {
            form.view().showFile(path);
            while (!still && !played()) {
                if (clock.isRunning()) {
                    delays += clock.startedWith;
                    clock.runOut();
                } else {
                    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
                }
            }
        });
    Report::shown(viewer);
    Report::line("frames", shown);
    Report::line("delays_ms", delays);
    Report::boxes(runner.dialogs());
    Report::timeMs(ms);
    return 0;
}

const VerbRegistration registration("play", "FILE [--frames N]", playVerb);

} // namespace
