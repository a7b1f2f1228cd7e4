// The About window: its caption, its text and picture, and how it comes back.
#include "ScriptedServiceSet.h"
#include "tests/doubles/NamedControl.h"
#include "ui/AboutDialog.h"
#include "ui/MainWindow.h"
#include "widgets/ImageView.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QTest>
#include <memory>

// The About window over a main window.
class AboutDialogTest : public QObject, private ScriptedServiceSet {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void aboutTextAndReopening();
    void showsTheHelpTextTheProgramShips();

private:
    std::unique_ptr<MainWindow> window_;
    std::unique_ptr<AboutDialog> about_;
};

void AboutDialogTest::init()
{
    window_ = std::make_unique<MainWindow>(services());
    about_ = std::make_unique<AboutDialog>(window_.get());
}

void AboutDialogTest::cleanup()
{
    about_.reset();
    window_.reset();
}

// The window's caption, size and place on top; closing only hides it, and asking again brings
// it back whether it was closed or minimised.
void AboutDialogTest::aboutTextAndReopening()
{
    AboutDialog &about = *about_;
    QCOMPARE(about.windowTitle(), QStringLiteral("About Sorabel"));
    QVERIFY(about.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    about.showAbout();
    QVERIFY(QTest::qWaitForWindowExposed(&about));
    QCOMPARE(about.size(), QSize(648, 678));
    about.close();
    QVERIFY(!about.isVisible());
    about.showAbout();
    QVERIFY(about.isVisible());
    about.showMinimized();
    about.showAbout();
    QTRY_VERIFY(!about.isMinimized());
    QCOMPARE(namedControl<QLabel>(about, "lblExeVasion").text(), QStringLiteral("Sorabel"));
}

// The help text shown is the one the program ships, read-only, under the program's picture.
void AboutDialogTest::showsTheHelpTextTheProgramShips()
{
    const auto &helpText = namedControl<QPlainTextEdit>(*about_, "Memo1");
    QCOMPARE(helpText.toPlainText().split(QLatin1Char('\n')), shownHelpText());
    QVERIFY(helpText.isReadOnly());
    QCOMPARE(namedControl<ImageView>(*about_, "ImageViewer1").bitmap(), programPicture());
}

QTEST_MAIN(AboutDialogTest)

#include "tst_aboutdialog.moc"
