#include "WindowFixture.h"

#include <QDir>
#include <QTest>

WindowFixture::WindowFixture(const Layout &layout)
{
    for (const QString &folder : layout.folders)
        QDir(root_.path()).mkpath(folder);
    form_ = std::make_unique<MainWindow>(services());
    form_->places().settingsFile = path(layout.settingsFile);
    if (!layout.exeFolder.isEmpty()) {
        form_->places().tempFolder = path(layout.exeFolder) + QStringLiteral("/temp");
        form_->places().wallpaperFile = path(layout.exeFolder) + QStringLiteral("/dmybmpfile.bmp");
    }
    form_->resize(963, 648);
    form_->show();
    if (!QTest::qWaitForWindowExposed(form_.get()))
        qFatal("the main window was not exposed");
}

WindowFixture::~WindowFixture()
{
    form_.reset();
}
