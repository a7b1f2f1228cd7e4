#include "StripFixture.h"

#include "WindowControls.h"
#include "thumbnails/ThumbnailPageLoader.h"
#include "widgets/EntryListView.h"
#include "widgets/PictureSlot.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QTest>
#include <QThreadPool>

StripFixture::StripFixture()
    : WindowFixture({{QStringLiteral("exe"), QStringLiteral("pictures")},
                     QStringLiteral("exe/sorabel.ini"),
                     QStringLiteral("exe")})
{}

StripFixture::~StripFixture()
{
    destroyForm();
    settle();
}

QString StripFixture::picture(const QString &name, QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    const QString full = path(QStringLiteral("pictures/") + name);
    QDir().mkpath(QFileInfo(full).path());
    if (!image.save(full))
        qFatal("could not write %s", qPrintable(full));
    return full;
}

QString StripFixture::file(const QString &name, const QByteArray &bytes)
{
    const QString full = path(QStringLiteral("pictures/") + name);
    QFile out(full);
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size())
        qFatal("could not write %s", qPrintable(full));
    return full;
}

QString StripFixture::archive(const QString &name, const QStringList &files)
{
    const QString full = path(name);
    QProcess zip;
    zip.setWorkingDirectory(path(QStringLiteral("pictures")));
    zip.start(QStringLiteral("zip"), QStringList{QStringLiteral("-q0"), full} + files);
    if (!zip.waitForFinished(60000) || zip.exitCode() != 0)
        qFatal("zip failed: %s", zip.readAllStandardError().constData());
    return full;
}

void StripFixture::setEntries(const QStringList &paths)
{
    collection().clear();
    for (const QString &entry : paths)
        collection().model().append(entry);
    collection().setOpenMode(OpenMode::Folder);
    collection().setOpenedPath(path(QStringLiteral("pictures")));
}

bool StripFixture::waitForPage()
{
    const ThumbnailPageLoader &loader = thumbnailStrip().loader();
    return QTest::qWaitFor(
        [&] { return !loader.isLoading() && cursor.current == CursorService::Cursor::Default; });
}

void StripFixture::settle()
{
    // A late result posts at most one more step, which finds its page outdated: two rounds do.
    for (int round = 0; round < 2; ++round) {
        ThumbnailPageLoader::decodingPool().waitForDone();
        QCoreApplication::sendPostedEvents();
    }
}

PictureSlot *StripFixture::slot(int i) const
{
    return thumbnailStrip().slot(i);
}

QStringList StripFixture::strip() const
{
    QStringList shown;
    for (int i = 0; i < ThumbnailStrip::SlotCount; ++i) {
        const PictureSlot *image = slot(i);
        const QImage &bitmap = image->bitmap();
        const QString picture =
            bitmap.isNull() ? QStringLiteral("empty")
                            : QStringLiteral("%1x%2").arg(bitmap.width()).arg(bitmap.height());
        shown << picture + u' ' + image->toolTip();
    }
    return shown;
}

QStringList StripFixture::tempFiles() const
{
    const QString temp =
        formOrNull() ? formOrNull()->places().tempFolder : path(QStringLiteral("exe/temp"));
    QStringList files;
    QDirIterator it(temp, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << QDir(temp).relativeFilePath(it.next());
    return files;
}

PoolGate::PoolGate() : threads_(ThumbnailPageLoader::decodingPool().maxThreadCount())
{
    for (int i = 0; i < threads_; ++i) {
        ThumbnailPageLoader::decodingPool().start([this] {
            started_.release();
            gate_.acquire();
        });
    }
    started_.acquire(threads_);
}

void PoolGate::open()
{
    if (open_)
        return;
    open_ = true;
    gate_.release(threads_);
}
