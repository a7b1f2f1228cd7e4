// Runs the view's test classes in one process, as one test executable.

#include <QApplication>

int runShowingTests(int argc, char **argv);
int runZoomTests(int argc, char **argv);
int runNavigationTests(int argc, char **argv);
int runPointerTests(int argc, char **argv);

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    // The run under a second locale is about the scale label alone.
    if (qEnvironmentVariableIsSet("SORABEL_TEST_DECIMAL"))
        return runZoomTests(argc, argv);
    int failed = 0;
    for (auto run : {runShowingTests, runZoomTests, runNavigationTests, runPointerTests})
        failed += run(argc, argv);
    return failed;
}
