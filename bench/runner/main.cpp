// sorabel-bench VERB ARGUMENTS [--repeat N]: runs one verb against the real main window,
// offscreen, and prints what it found as "key: value" lines.
#include "Runner.h"
#include "Verbs.h"
#include "platform/runtime/files/FileNames.h"
#include "platform/toolkit/Style.h"

#include <QApplication>
#include <cstdio>

namespace {
void printUsage()
{
    std::fprintf(stderr, "usage: sorabel-bench VERB ARGUMENTS [--repeat N]\n");
    for (const Verb &verb : verbs())
        std::fprintf(stderr, "  sorabel-bench %s %s\n", verb.name, verb.usage);
}

const Verb *findVerb(const QString &name)
{
    for (const Verb &verb : verbs()) {
        if (name == QLatin1String(verb.name))
            return &verb;
    }
    return nullptr;
}
} // namespace

int main(int argc, char **argv)
{
    QStringList arguments = FileNames::arguments(argc, argv);
    int repeat = 1;
    const qsizetype repeatAt = arguments.indexOf(QStringLiteral("--repeat"));
    if (repeatAt >= 0) {
        bool valid = false;
        repeat = arguments.value(repeatAt + 1).toInt(&valid);
        if (!valid || repeat < 1) {
            printUsage();
            return 2;
        }
        arguments.remove(repeatAt, 2);
    }

    // The window's start sequence opens its first command-line argument; the verb's
    // arguments are not meant for it, so the application sees the program name alone.
    int applicationArgc = 1;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(applicationArgc, argv);
    QApplication::setApplicationName(QStringLiteral("Sorabel"));
    applySharedStyle(application);

    const Verb *verb = arguments.isEmpty() ? nullptr : findVerb(arguments.first());
    if (!verb) {
        printUsage();
        return 2;
    }
    Runner runner(repeat);
    const int exitCode = verb->run(runner, arguments.mid(1));
    if (exitCode == 2)
        printUsage();
    return exitCode;
}
