#pragma once

#include "platform/toolkit/services/ScriptedServices.h"
#include "ui/Unit1.h"

#include <QTemporaryDir>
#include <functional>
#include <memory>

// Scripted boxes that also let a test look at the window while a notice is up.
class ObservedDialogs : public ScriptedDialogService {
public:
    bool messageOk(const QString &text) override
    {
        if (whileNotice)
            whileNotice();
        return ScriptedDialogService::messageOk(text);
    }
    std::function<void()> whileNotice;
};

// The real main window, shown offscreen with scripted services and settings that start empty;
// failures that reach the event dispatch land in the scripted error box. Trees to open are
// made below a temporary root.
class FormFixture {
public:
    FormFixture();
    ~FormFixture();

    TForm1 &form() { return *form_; }
    MainState &st() { return form_->state(); }

    QString rootPath() const { return root_.path(); }
    // Absolute path of a name below the temporary root.
    QString path(const QString &relative) const;
    // Makes files, with their folders; a name ending in "/" makes a folder only. JPEG, PNG
    // and BMP names hold a one-pixel picture, other files are empty.
    void make(const QStringList &relatives) const;
    // The given names as absolute paths, in the given order.
    QStringList paths(const QStringList &relatives) const;

    ObservedDialogs dialogs;
    ScriptedClipboardService clipboard;
    ScriptedCursorService cursor;
    ScriptedScreenService screens;

private:
    QTemporaryDir root_;
    std::unique_ptr<TForm1> form_;
};
