// The About window: its caption, its text and picture, and how it comes back.
#include "ScriptedServiceSet.h"
#include "platform/runtime/places/ProgramPlaces.h"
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
    void helpTextTellsWhereThisProgramKeepsItsFiles_data();
    void helpTextTellsWhereThisProgramKeepsItsFiles();

private:
    std::unique_ptr<MainWindow> window_;
    std::unique_ptr<AboutDialog> about_;
};

void AboutDialogTest::init()
{
    window_ = std::make_unique<MainWindow>(services());
    about_ = std::make_unique<AboutDialog>(window_->places(), window_.get());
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
    QCOMPARE(helpText.toPlainText().split(QLatin1Char('\n')), shownHelpText(window_->places()));
    QVERIFY(helpText.isReadOnly());
    QCOMPARE(namedControl<ImageView>(*about_, "ImageViewer1").bitmap(), programPicture());
}

void AboutDialogTest::helpTextTellsWhereThisProgramKeepsItsFiles_data()
{
    QTest::addColumn<ProgramPlaces>("places");
    QTest::addColumn<QStringList>("told");
    QTest::newRow("beside the executable")
        << ProgramPlaces{false,
                         "/opt/viewer/sorabel.ini",
                         "/opt/viewer/temp",
                         "/opt/viewer/dmybmpfile.bmp",
                         {}}
        << QStringList{"sorabel.ini", " temp", "dmybmpfile.bmp", "そのフォルダごと削除"};
    QTest::newRow("installed") << ProgramPlaces{true,
                                                "/home/u/.config/sorabel/sorabel.ini",
                                                "/run/user/1000/sorabel",
                                                "/home/u/.local/share/sorabel/dmybmpfile.bmp",
                                                {}}
                               << QStringList{"/home/u/.config/sorabel/sorabel.ini",
                                              "/run/user/1000/sorabel",
                                              "/home/u/.local/share/sorabel/dmybmpfile.bmp",
                                              "パッケージを削除"};
}

// The text names the program as it is started here and the files of the mode it runs in; it
// keeps its layout line for line whichever the mode.
void AboutDialogTest::helpTextTellsWhereThisProgramKeepsItsFiles()
{
    QFETCH(ProgramPlaces, places);
    QFETCH(QStringList, told);
    const QStringList text = storedHelpText(places);
    QCOMPARE(text.size(), storedHelpText(ProgramPlaces{}).size());
    const QString joined = text.join(QLatin1Char('\n'));
    for (const QString &fact : told)
        QVERIFY2(joined.contains(fact), qPrintable(fact));
    QVERIFY(!joined.contains(QStringLiteral(".exe")));
    QVERIFY(!joined.contains(QStringLiteral("Windows")));
    QVERIFY(joined.contains(QStringLiteral("1. 画像ファイルをこのsorabelで開く。")));
    QVERIFY(joined.contains(QStringLiteral("sorabelの終了時に") + told.first() +
                            QStringLiteral("が作成され")));
}

QTEST_MAIN(AboutDialogTest)

#include "tst_aboutdialog.moc"
