// spreads PATH [--direction rtl|ltr] [--cover alone|paired] [--order stored|name] [--shift]
// [--steps N] [--pause MS]: opens PATH with two pages a spread and pages forward N times, or
// until paging wraps round to the first spread; for the first spread and after each step it
// prints the spread's list indexes in screen order, left to right, and the size of the composed
// picture, and at the end the median time of a step. With a pause the event loop runs that long
// before each step, as while a reader reads, so that the pages ahead are decoded by then.
#include "BookOptions.h"
#include "Report.h"
#include "Runner.h"
#include "UserOpen.h"
#include "Verbs.h"
#include "collection/Collection.h"
#include "platform/runtime/files/PathFunctions.h"
#include "platform/toolkit/EventDispatch.h"
#include "tests/doubles/NamedControl.h"
#include "view/PictureView.h"
#include "widgets/ImageView.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <algorithm>
#include <vector>

namespace {

bool takeLayout(QStringList &arguments, SpreadLayout &layout)
{
    layout.on = true;
    const qsizetype shift = arguments.indexOf(QStringLiteral("--shift"));
    if (shift >= 0) {
        layout.shifted = true;
        arguments.remove(shift);
    }
    const std::pair<const char *, bool *> choices[] = {{"--direction", &layout.rightToLeft},
                                                       {"--cover", &layout.coverAlone}};
    for (const auto &[option, flag] : choices) {
        const qsizetype at = arguments.indexOf(QLatin1String(option));
        if (at < 0)
            continue;
        const QString value = arguments.value(at + 1);
        const bool first = value == QLatin1String(flag == &layout.rightToLeft ? "rtl" : "alone");
        const bool second = value == QLatin1String(flag == &layout.rightToLeft ? "ltr" : "paired");
        if (!first && !second)
            return false;
        *flag = first;
        arguments.remove(at, 2);
    }
    return true;
}

void reportSpread(const PictureView &view, const Collection &collection, const ImageView &viewer)
{
    const Spread spread = view.spreadAt(collection.currentIndex());
    QStringList indexes;
    for (const int page : screenOrder(spread, view.spreadLayout().rightToLeft))
        indexes.append(QString::number(page));
    Report::line("spread", indexes.join(u' '));
    Report::shown(viewer);
}

// Removes "NAME N" with N at least 0; false when N is missing or malformed.
bool takeCount(QStringList &arguments, const char *name, int &count)
{
    const qsizetype at = arguments.indexOf(QLatin1String(name));
    if (at < 0)
        return true;
    bool valid = false;
    count = arguments.value(at + 1).toInt(&valid);
    arguments.remove(at, std::min<qsizetype>(2, arguments.size() - at));
    return valid && count >= 0;
}

void runEventLoopFor(int milliseconds)
{
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

double median(std::vector<double> times)
{
    if (times.empty())
        return 0;
    std::sort(times.begin(), times.end());
    const size_t middle = times.size() / 2;
    return times.size() % 2 ? times[middle] : (times[middle - 1] + times[middle]) / 2;
}

int spreadsVerb(Runner &runner, const QStringList &given)
{
    QStringList arguments = given;
    BookOptions options;
    SpreadLayout layout;
    int steps = -1;
    int pause = 0;
    if (!takeCount(arguments, "--steps", steps) || !takeCount(arguments, "--pause", pause))
        return 2;
    if (!takeLayout(arguments, layout) || !options.take(arguments) || options.go >= 0 ||
        arguments.size() != 1)
        return 2;
    const QString path = Path::absolute(arguments.first());
    MainWindow &form = runner.form();
    PictureView &view = form.view();
    const Collection &collection = form.collection();
    const ImageView &viewer = namedControl<ImageView>(form, "ImageViewer1");
    EventDispatch::invoke([&] {
        options.chooseOrder(form);
        view.setSpreadLayout(layout);
        openAsUser(runner, path);
    });
    if (collection.count() > 0)
        reportSpread(view, collection, viewer);
    std::vector<double> times;
    for (int step = 0; collection.count() > 0 && step != steps; ++step) {
        if (pause > 0)
            runEventLoopFor(pause);
        QElapsedTimer timer;
        timer.start();
        EventDispatch::invoke([&] { view.next(); });
        times.push_back(double(timer.nsecsElapsed()) / 1e6);
        const bool wrapped = collection.currentIndex() == view.spreadAt(0).first;
        if (wrapped && steps < 0)
            break;
        reportSpread(view, collection, viewer);
    }
    Report::boxes(runner.dialogs());
    Report::timeMs(median(times));
    return 0;
}

const VerbRegistration registration("spreads",
                                    "PATH [--direction rtl|ltr] [--cover alone|paired] "
                                    "[--order stored|name] [--shift] [--steps N] [--pause MS]",
                                    spreadsVerb);

} // namespace
