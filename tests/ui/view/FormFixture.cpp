#include "FormFixture.h"

#include "platform/toolkit/TAction.h"
#include "platform/toolkit/TListBox.h"
#include "platform/toolkit/TPanel.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QSplitter>
#include <QTest>

FormFixture::FormFixture()
{
    form_ = std::make_unique<TForm1>(Services{dialogs, clipboard, cursor, screens});
    form_->show();
    if (!QTest::qWaitForWindowExposed(form_.get()))
        qFatal("the main window was not exposed");
    form_->state().scaleReady = true;
    // The start sequence places the window by the settings; the view then gets the size of the
    // laid-out window with the thumbnail bar hidden.
    form_->resize(963, 543);
    form_->Splitter1->setSizes({217, 742});
    if (!QTest::qWaitFor([this] { return form_->pnlMein->size() == QSize(742, 477); }))
        qFatal("the view panel did not reach 742 x 477");
}

FormFixture::~FormFixture() = default;

QString FormFixture::picture(const QString &name, QSize size, QColor colour)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    QPainter(&image).fillRect(0, 0, 10, 10, Qt::red);
    const QString path = folder_.filePath(name);
    if (!image.save(path))
        qFatal("could not write %s", qPrintable(path));
    return path;
}

QString FormFixture::file(const QString &name, const QByteArray &bytes)
{
    const QString path = folder_.filePath(name);
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size())
        qFatal("could not write %s", qPrintable(path));
    return path;
}

void FormFixture::setEntries(const QStringList &paths)
{
    TListBox &list = *form_->ListBox1;
    list.clear();
    for (const QString &path : paths)
        list.add(path);
    form_->state().zipFilMei = paths.value(0);
}

void FormFixture::recordCommands(QStringList &log)
{
    for (TAction *action : form_->ActionList1->actions()) {
        auto inner = action->onExecute;
        action->onExecute = [&log, inner, name = action->objectName()] {
            log << name;
            if (inner)
                inner();
        };
    }
}
