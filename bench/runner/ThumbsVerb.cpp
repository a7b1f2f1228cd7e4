// thumbs PATH [START] [--pixel X,Y]: opens PATH, loads the thumbnail page at START through the
// strip's own command and waits for it; reports each slot (and, when asked, one pixel of each
// filled slot's picture), the page's time and the longest stretch the UI thread spent without
// returning to its event loop.
#include "PixelProbe.h"
#include "Report.h"
#include "Runner.h"
#include "UserOpen.h"
#include "Verbs.h"
#include "platform/runtime/files/PathFunctions.h"
#include "platform/toolkit/EventDispatch.h"
#include "tests/doubles/NamedControl.h"
#include "thumbnails/ThumbnailStrip.h"
#include "widgets/PictureSlot.h"

#include <QAbstractEventDispatcher>
#include <QAction>
#include <QElapsedTimer>
#include <QEventLoop>
#include <algorithm>

namespace {

// The longest time between the event loop waking up and going back to wait: while the UI
// thread is in such a stretch, the window cannot repaint.
class BusyMeter {
public:
    BusyMeter()
    {
        clock_.start();
        auto *dispatcher = QAbstractEventDispatcher::instance();
        awake_ = QObject::connect(dispatcher, &QAbstractEventDispatcher::awake,
                                  [this] { since_ = clock_.nsecsElapsed(); });
        aboutToBlock_ = QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock,
                                         [this] { stretchEnds(); });
    }
    ~BusyMeter()
    {
        QObject::disconnect(awake_);
        QObject::disconnect(aboutToBlock_);
    }
    BusyMeter(const BusyMeter &) = delete;
    BusyMeter &operator=(const BusyMeter &) = delete;

    // The caller is busy from now on, as if the loop had just woken up.
    void begin() { since_ = clock_.nsecsElapsed(); }
    void stretchEnds() { longest_ = std::max(longest_, clock_.nsecsElapsed() - since_); }
    double longestMs() const { return double(longest_) / 1e6; }

private:
    QElapsedTimer clock_;
    qint64 since_ = 0;
    qint64 longest_ = 0;
    QMetaObject::Connection awake_;
    QMetaObject::Connection aboutToBlock_;
};

void waitForPage(ThumbnailPageLoader &loader)
{
    if (!loader.isLoading())
        return;
    QEventLoop loop;
    QObject::connect(&loader, &ThumbnailPageLoader::pageFinished, &loop, &QEventLoop::quit);
    loop.exec();
}

void reportSlots(const ThumbnailStrip &strip, const PixelProbe &probe)
{
    for (int i = 0; i < ThumbnailStrip::SlotCount; ++i) {
        const PictureSlot *slot = strip.slot(i);
        const QImage &bitmap = slot->bitmap();
        Report::line("slot", bitmap.isNull() ? QStringLiteral("%1 empty").arg(i)
                                             : QStringLiteral("%1 %2x%3 %4")
                                                   .arg(i)
                                                   .arg(bitmap.width())
                                                   .arg(bitmap.height())
                                                   .arg(slot->toolTip()));
    }
    if (!probe.requested())
        return;
    for (int i = 0; i < ThumbnailStrip::SlotCount; ++i) {
        const QImage &bitmap = strip.slot(i)->bitmap();
        if (!bitmap.isNull())
            Report::line("slot-pixel", QStringLiteral("%1 %2").arg(i).arg(probe.describe(bitmap)));
    }
}

int thumbsVerb(Runner &runner, const QStringList &given)
{
    QStringList arguments = given;
    PixelProbe probe;
    if (!probe.take(arguments) || arguments.isEmpty() || arguments.size() > 2)
        return 2;
    bool valid = true;
    const int start = arguments.size() == 2 ? arguments[1].toInt(&valid) : 0;
    if (!valid)
        return 2;
    const QString path = Path::absolute(arguments.first());
    EventDispatch::invoke([&] { openAsUser(runner, path); });

    MainWindow &form = runner.form();
    ThumbnailStrip &strip = form.thumbnailStrip();
    ThumbnailPageLoader &loader = strip.loader();
    QAction &showStrip = namedControl<QAction>(form, "acThumb");
    BusyMeter busy;
    const double ms = runner.timed(
        // Each run switches a hidden, out-of-date strip on, as after an open.
        [&] { strip.reopenAt(start); },
        [&] {
            busy.begin();
            showStrip.trigger();
            waitForPage(loader);
            busy.stretchEnds();
        });

    reportSlots(strip, probe);
    Report::boxes(runner.dialogs());
    Report::timeMs(ms);
    Report::line("ui_busy_max_ms", QString::number(busy.longestMs(), 'f', 2));
    return 0;
}

const VerbRegistration registration("thumbs", "PATH [START] [--pixel X,Y]", thumbsVerb);

} // namespace
