#include "ViewFixture.h"

#include "WindowControls.h"
#include "widgets/EntryListView.h"

#include <QAction>
#include <QFile>
#include <QFrame>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QSplitter>
#include <QTest>
#include <memory>

ViewFixture::ViewFixture()
{
    form_ = std::make_unique<MainWindow>(services());
    form_->show();
    if (!QTest::qWaitForWindowExposed(form_.get()))
        qFatal("the main window was not exposed");
    form_->view().setScaleReady(true);
    // The start sequence places the window by the settings; the view then gets the size of the
    // laid-out window with the thumbnail bar hidden.
    form_->resize(963, 543);
    controls(*form_).splitter->setSizes({217, 742});
    if (!QTest::qWaitFor([this] { return controls(*form_).imagePanel->size() == QSize(742, 477); }))
        qFatal("the view panel did not reach 742 x 477");
}

ViewFixture::~ViewFixture() = default;

QString ViewFixture::picture(const QString &name, QSize size, QColor colour)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    QPainter(&image).fillRect(0, 0, 10, 10, Qt::red);
    const QString path = folder_.filePath(name);
    if (!image.save(path))
        qFatal("could not write %s", qPrintable(path));
    return path;
}

QString ViewFixture::file(const QString &name, const QByteArray &bytes)
{
    const QString path = folder_.filePath(name);
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size())
        qFatal("could not write %s", qPrintable(path));
    return path;
}

QString ViewFixture::archive(const QString &name, const QList<std::pair<QString, QString>> &entries)
{
    const QString path = folder_.filePath(name);
    QStringList arguments{"-c",
                          "import sys, zipfile\n"
                          "with zipfile.ZipFile(sys.argv[1], 'w') as z:\n"
                          "    for i in range(2, len(sys.argv), 2):\n"
                          "        z.write(sys.argv[i + 1], sys.argv[i])\n",
                          path};
    for (const auto &[entry, source] : entries)
        arguments << entry << source;
    if (QProcess::execute("python3", arguments) != 0)
        qFatal("could not make %s", qPrintable(path));
    return path;
}

void ViewFixture::setEntries(const QStringList &paths)
{
    Collection &collection = form_->collection();
    collection.clear();
    for (const QString &path : paths)
        collection.model().append(path);
    collection.setOpenedPath(paths.value(0));
}

void ViewFixture::recordCommands(QStringList &log)
{
    for (QAction *command : form_->findChildren<QAction *>(QRegularExpression("^ac")))
        QObject::connect(command, &QAction::triggered, form_.get(),
                         [&log, name = command->objectName()] { log << name; });
}
