// The settings file and the start sequence of the main window.
#include "ScriptedServiceSet.h"
#include "WindowControls.h"
#include "collection/Collection.h"
#include "platform/toolkit/TImageViewer.h"
#include "platform/toolkit/TListBox.h"
#include "platform/toolkit/TPanel.h"
#include "ui/Unit1.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

class SettingsTest : public QObject, private ScriptedServiceSet {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void placement_data();
    void placement();
    void firstRunUsesDefaultsAndCloseWritesSixKeys();
    void storedPlacementAndOtherSectionsSurvive();
    void missingStoredPath_data();
    void missingStoredPath();
    void storedPathIsReopened_data();
    void storedPathIsReopened();
    void relativeArgumentIsStoredAbsolute();
    void failedWriteIsShownAndTheWindowStillCloses();

private:
    TForm1 &start(const QStringList &arguments = {});
    QString settingsFile() const { return dir->filePath("sorabel.ini"); }
    void writeSettings(const QByteArray &text) const;
    QByteArray readSettings() const;

    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<TForm1> form;
};

void SettingsTest::init()
{
    dialogs = {};
    screens.areas = {QRect(0, 0, 1920, 1040)};
    dir = std::make_unique<QTemporaryDir>();
}

void SettingsTest::cleanup()
{
    form.reset();
    dir.reset();
}

TForm1 &SettingsTest::start(const QStringList &arguments)
{
    form = std::make_unique<TForm1>(services());
    form->places().settingsFile = settingsFile();
    form->commandLine = arguments;
    form->show();
    return *form;
}

void SettingsTest::writeSettings(const QByteArray &text) const
{
    QFile file(settingsFile());
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text);
}

QByteArray SettingsTest::readSettings() const
{
    QFile file(settingsFile());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void SettingsTest::placement_data()
{
    QTest::addColumn<QList<QRect>>("areas");
    QTest::addColumn<QRect>("stored");
    QTest::addColumn<QPoint>("placed");
    const QList<QRect> one{QRect(0, 0, 1920, 1040)};
    QTest::newRow("inside") << one << QRect(100, 100, 700, 500) << QPoint(100, 100);
    QTest::newRow("beyond the right edge") << one << QRect(1500, 100, 700, 500) << QPoint(50, 100);
    QTest::newRow("right edge equal") << one << QRect(1220, 100, 700, 500) << QPoint(1220, 100);
    QTest::newRow("bottom equal to the height")
        << one << QRect(10, 540, 700, 500) << QPoint(10, 540);
    QTest::newRow("below the bottom") << one << QRect(10, 541, 700, 500) << QPoint(10, 50);
    QTest::newRow("negative left stays") << one << QRect(-300, 10, 700, 500) << QPoint(-300, 10);
    QTest::newRow("larger than the screen") << one << QRect(0, 0, 1920, 1040) << QPoint(0, 0);
    // The right edge comes from the last display listed, the height from the smallest one.
    const QList<QRect> leftLast{QRect(1920, 0, 1920, 1040), QRect(0, 0, 1920, 1040)};
    QTest::newRow("two screens, left one listed last")
        << leftLast << QRect(2500, 100, 700, 500) << QPoint(50, 100);
    const QList<QRect> smallSecond{QRect(0, 0, 1920, 1040), QRect(1920, 0, 1280, 700)};
    QTest::newRow("smallest height wins")
        << smallSecond << QRect(2000, 300, 700, 500) << QPoint(2000, 50);
}

void SettingsTest::placement()
{
    QFETCH(QList<QRect>, areas);
    QFETCH(QRect, stored);
    QFETCH(QPoint, placed);
    screens.areas = areas;
    TForm1 form(services());
    form.move(stored.topLeft());
    form.resize(stored.size());
    form.iniFormSet(form);
    QCOMPARE(form.pos(), placed);
    QCOMPARE(form.size(), stored.size());
}

void SettingsTest::firstRunUsesDefaultsAndCloseWritesSixKeys()
{
    TForm1 &window = start();
    QCOMPARE(window.pos(), QPoint(10, 10));
    QCOMPARE(window.size(), QSize(700, 500));
    QVERIFY(dialogs.notices.isEmpty());
    QVERIFY(window.close());
    QCOMPARE(readSettings(), QByteArray("[form]\ntop=10\nleft=10\nheight=500\nwidth=700\n"
                                        "[filOrZipMode]\nfilOrZip=0\nzipFilMei=\n"));
}

void SettingsTest::storedPlacementAndOtherSectionsSurvive()
{
    writeSettings("; kept\n[other]\nkey=value\n[form]\ntop=30\nleft=40\nheight=450\nwidth=650\n");
    TForm1 &window = start();
    QCOMPARE(window.pos(), QPoint(40, 30));
    QCOMPARE(window.size(), QSize(650, 450));
    window.move(60, 70);
    QVERIFY(window.close());
    QCOMPARE(readSettings(), QByteArray("; kept\n[other]\nkey=value\n[form]\ntop=70\nleft=60\n"
                                        "height=450\nwidth=650\n[filOrZipMode]\nfilOrZip=0\n"
                                        "zipFilMei=\n"));
}

void SettingsTest::missingStoredPath_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("pathIsAFolder");
    QTest::newRow("folder gone") << 2 << "フォルダ" << false;
    QTest::newRow("file gone") << 0 << "ファイル" << false;
    QTest::newRow("archive gone") << 1 << "ファイル" << false;
    QTest::newRow("file is now a folder") << 0 << "ファイル" << true;
}

void SettingsTest::missingStoredPath()
{
    QFETCH(int, mode);
    QFETCH(QString, kind);
    QFETCH(bool, pathIsAFolder);
    const QString path = dir->filePath(pathIsAFolder ? "folder" : "gone.zip");
    if (pathIsAFolder)
        QVERIFY(QDir().mkpath(path));
    writeSettings(
        QStringLiteral("[filOrZipMode]\nfilOrZip=%1\nzipFilMei=%2\n").arg(mode).arg(path).toUtf8());
    TForm1 &window = start();
    QCOMPARE(dialogs.notices,
             QStringList{kind + "「" + path +
                         "」\r\nが見当たりませんので、Sorabel.exeを単独で起動します。"});
    QCOMPARE(window.collection().openMode(), 0);
    QCOMPARE(window.collection().openedPath(), QString());
    QVERIFY(controls(window).stbarBottom->isHidden());
}

void SettingsTest::storedPathIsReopened_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("selected");
    QTest::newRow("folder, first entry") << 2 << "pictures" << 0;
    QTest::newRow("file, that file") << 0 << "pictures/b.png" << 1;
}

void SettingsTest::storedPathIsReopened()
{
    QFETCH(int, mode);
    QFETCH(QString, stored);
    QFETCH(int, selected);
    QVERIFY(QDir(dir->path()).mkpath("pictures"));
    QImage picture(8, 6, QImage::Format_RGB32);
    picture.fill(Qt::red);
    for (const char *name : {"a.png", "b.png", "c.png"})
        QVERIFY(picture.save(dir->filePath(QStringLiteral("pictures/") + name)));
    writeSettings(QStringLiteral("[filOrZipMode]\nfilOrZip=%1\nzipFilMei=%2\n")
                      .arg(mode)
                      .arg(dir->filePath(stored))
                      .toUtf8());
    TForm1 &window = start();
    QCOMPARE(controls(window).ListBox1->count(), 3);
    QCOMPARE(controls(window).ListBox1->itemIndex(), selected);
    QCOMPARE(controls(window).ImageViewer1->bitmap().size(), QSize(8, 6));
    QVERIFY(dialogs.notices.isEmpty());
}

void SettingsTest::relativeArgumentIsStoredAbsolute()
{
    QVERIFY(QDir(dir->path()).mkpath("pictures"));
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QVERIFY(picture.save(dir->filePath("pictures/a.png")));
    const QString previous = QDir::currentPath();
    QDir::setCurrent(dir->path());
    TForm1 &window = start({"pictures/a.png"});
    QDir::setCurrent(previous);
    QCOMPARE(window.collection().openedPath(), dir->filePath("pictures/a.png"));
    QVERIFY(window.close());
    QVERIFY(readSettings().contains("zipFilMei=" + dir->filePath("pictures/a.png").toUtf8()));
}

void SettingsTest::failedWriteIsShownAndTheWindowStillCloses()
{
    TForm1 &window = start();
    // A folder where the settings file should be cannot be replaced by a file.
    QVERIFY(QDir().mkpath(settingsFile()));
    QVERIFY(window.close());
    QCOMPARE(dialogs.errors, QStringList{settingsFile() + " に書き込めません."});
}

QTEST_MAIN(SettingsTest)
#include "tst_settings.moc"
