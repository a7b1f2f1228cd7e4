#pragma once

#include "ScriptedServiceSet.h"
#include "collection/Collection.h"
#include "thumbnails/ThumbnailStrip.h"
#include "ui/MainWindow.h"

#include <QStringList>
#include <QTemporaryDir>
#include <memory>

// The real main window, shown offscreen with scripted services and a test folder of its own that
// holds its settings file and, when asked, its executable folder (and so its temporary folder);
// failures that reach the event dispatch land in the scripted error box.
class WindowFixture : public ScriptedServiceSet {
public:
    struct Layout {
        // Folders made in the test folder before the window starts.
        QStringList folders;
        QString settingsFile;
        // Empty leaves the test executable's folder, the window's own default.
        QString exeFolder;
    };

    explicit WindowFixture(const Layout &layout);
    ~WindowFixture();
    WindowFixture(const WindowFixture &) = delete;
    WindowFixture &operator=(const WindowFixture &) = delete;

    MainWindow &form() const { return *form_; }
    Collection &collection() const { return form_->collection(); }
    ThumbnailStrip &thumbnailStrip() const { return form_->thumbnailStrip(); }
    // Takes the window apart now, as closing the program would.
    void destroyForm() { form_.reset(); }

    QString rootPath() const { return root_.path(); }
    // Absolute path of a name in the test folder.
    QString path(const QString &relative) const { return root_.filePath(relative); }

protected:
    // Null once the window has been taken apart.
    MainWindow *formOrNull() const { return form_.get(); }

private:
    QTemporaryDir root_;
    FailureBoxes failureBoxes_{dialogs};
    std::unique_ptr<MainWindow> form_;
};
