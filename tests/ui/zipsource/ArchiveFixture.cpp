#include "ArchiveFixture.h"

#include "WindowControls.h"
#include "widgets/EntryListView.h"
#include "widgets/ImageView.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QMimeData>
#include <QProcess>
#include <QTest>
#include <QUrl>

ArchiveFixture::ArchiveFixture()
    : WindowFixture({{QStringLiteral("src"), QStringLiteral("exe")},
                     QStringLiteral("exe/sorabel.ini"),
                     QStringLiteral("exe")})
{}

void ArchiveFixture::image(const QString &relative, QSize size) const
{
    const QString full = path(QStringLiteral("src/") + relative);
    QDir().mkpath(QFileInfo(full).path());
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    if (!picture.save(full))
        qFatal("cannot save %s", qPrintable(full));
}

void ArchiveFixture::file(const QString &relative, const QByteArray &text) const
{
    const QString full = path(QStringLiteral("src/") + relative);
    if (relative.endsWith(u'/')) {
        QDir().mkpath(full);
        return;
    }
    QDir().mkpath(QFileInfo(full).path());
    QFile out(full);
    if (!out.open(QIODevice::WriteOnly) || out.write(text) != text.size())
        qFatal("cannot write %s", qPrintable(full));
}

bool ArchiveFixture::run(const QString &program, const QStringList &arguments) const
{
    QProcess process;
    process.setWorkingDirectory(path(QStringLiteral("src")));
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    const bool ok = process.waitForFinished(60000) &&
                    process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    if (!ok)
        qWarning().noquote() << program << arguments.join(u' ')
                             << "failed:" << QString::fromLocal8Bit(process.readAll());
    return ok;
}

bool ArchiveFixture::python(const QString &archive, const QString &script) const
{
    return run(QStringLiteral("python3"), {QStringLiteral("-c"), script, archive});
}

void ArchiveFixture::drop(const QString &dropped)
{
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(dropped)});
    ImageView *view = controls(form()).imageView;
    QDragEnterEvent enter(QPoint(20, 20), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view, &enter);
    if (!enter.isAccepted())
        qFatal("the view refused %s", qPrintable(dropped));
    QDropEvent drop(QPointF(20, 20), Qt::CopyAction, &data, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(view, &drop);
}

void ArchiveFixture::clickRow(int row)
{
    EntryListView *list = controls(form()).entryList;
    const QRect rect = list->visualRect(list->model()->index(row, 0));
    if (!rect.isValid())
        qFatal("row %d of the list is not there", row);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
}

QStringList ArchiveFixture::tree(const QString &folder)
{
    QStringList found;
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    const QDir base(folder);
    while (it.hasNext()) {
        const QFileInfo info = it.nextFileInfo();
        const QString relative = base.relativeFilePath(info.filePath());
        found.append(info.isDir() && !info.isSymLink() ? relative + u'/' : relative);
    }
    found.sort();
    return found;
}
