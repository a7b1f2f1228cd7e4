#pragma once

#include "ScriptedServiceSet.h"
#include "collection/Collection.h"
#include "ui/MainWindow.h"
#include "view/PictureView.h"

#include <QColor>
#include <QTemporaryDir>
#include <memory>

// A shown main window with scripted services, and a temporary folder for its pictures.
class ViewFixture : public ScriptedServiceSet {
public:
    ViewFixture();
    ~ViewFixture();

    MainWindow &form() { return *form_; }
    MainWindow *operator->() { return form_.get(); }

    // A plain picture of one colour, its top-left 10 x 10 corner red, saved under name.
    QString picture(const QString &name, QSize size, QColor colour = Qt::darkCyan);
    // A file holding exactly these bytes.
    QString file(const QString &name, const QByteArray &bytes);
    // A ZIP archive made by python3's zipfile: each entry name with the content of a file.
    QString archive(const QString &name, const QList<std::pair<QString, QString>> &entries);
    QString folder() const { return folder_.path(); }

    // Fills the list as an open of these files would, with nothing selected yet.
    void setEntries(const QStringList &paths);

    // Records the names of the commands that run, in order; the commands still do their work.
    void recordCommands(QStringList &log);

private:
    QTemporaryDir folder_;
    std::unique_ptr<MainWindow> form_;
};
