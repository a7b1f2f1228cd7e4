#pragma once

#include "WindowFixture.h"

#include <QSemaphore>

class PictureSlot;

// The main window from the shared window fixture, its executable folder (and so its temporary
// folder) inside the test folder, and helpers to fill the list and read the strip.
class StripFixture : public WindowFixture {
public:
    StripFixture();
    ~StripFixture();

    MainWindow *operator->() { return formOrNull(); }

    // A plain picture of one colour below the pictures folder; subfolders are made.
    QString picture(const QString &name, QSize size);
    QString file(const QString &name, const QByteArray &bytes);
    // Zips the named files, in this order, into an archive; the names are kept as given.
    QString archive(const QString &name, const QStringList &files);

    // Fills the list as a folder open of these paths would, nothing selected.
    void setEntries(const QStringList &paths);
    // Waits until the latest page has loaded and the cursor is back.
    bool waitForPage();
    // Waits for every decode still running, also of outdated pages, and for their results.
    void settle();

    PictureSlot *slot(int i) const;
    // Each slot as "WxH hint", or "empty hint" when it holds no picture.
    QStringList strip() const;
    // Files (not folders) below the temporary folder, relative to it.
    QStringList tempFiles() const;
};

// Holds every thread the strip decodes on until opened, so that page loads pile up behind it at
// a point the test chooses. The UI thread stays free, as the loader needs.
class PoolGate {
public:
    PoolGate();
    ~PoolGate() { open(); }
    PoolGate(const PoolGate &) = delete;
    PoolGate &operator=(const PoolGate &) = delete;
    void open();

private:
    int threads_;
    bool open_ = false;
    QSemaphore started_;
    QSemaphore gate_;
};
