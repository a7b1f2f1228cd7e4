// Runs the test classes of opening and the folder scan in one process.
#include <QApplication>

int runOpeningTests(int argc, char **argv);
int runFolderScanTests(int argc, char **argv);

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    int failed = 0;
    for (auto run : {runOpeningTests, runFolderScanTests})
        failed += run(argc, argv);
    return failed;
}
