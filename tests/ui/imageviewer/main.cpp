// Runs the image view's test classes in one process, as one test executable.

#include <QApplication>
#include <QTest>

int runViewGeometryTests(int argc, char **argv);
int runImagePyramidTests(int argc, char **argv);
int runImageViewerTests(int argc, char **argv);
int runImageViewerInputTests(int argc, char **argv);

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    int failed = 0;
    for (auto run : {runViewGeometryTests, runImagePyramidTests, runImageViewerTests,
                     runImageViewerInputTests})
        failed += run(argc, argv);
    return failed;
}
