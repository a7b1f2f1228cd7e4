#include "WindowFixture.h"

#include <QDir>
#include <QTest>

WindowFixture::WindowFixture(const Layout &layout)
{
    for (const QString &folder : layout.folders)
        QDir(root_.path()).mkpath(folder);
    form_ = std::make_unique<TForm1>(services());
    form_->settingsFileOverride = path(layout.settingsFile);
    form_->resize(963, 648);
    form_->show();
    if (!QTest::qWaitForWindowExposed(form_.get()))
        qFatal("the main window was not exposed");
    if (!layout.exeFolder.isEmpty())
        form_->state().exePath = path(layout.exeFolder);
}

WindowFixture::~WindowFixture()
{
    form_.reset();
}
