#pragma once

#include <QStringList>

class MainWindow;

// The options of the verbs that open a book: "--order stored|name" chooses the page order from
// the popup menu before the open; "--go N" selects list entry N after it and then closes the
// window as a user's close does, which writes the settings and the reading history.
struct BookOptions {
    QString order;
    int go = -1;

    // Takes the options out of the arguments; false when one is malformed.
    bool take(QStringList &arguments);
    // Runs inside the caller's event handler.
    void chooseOrder(MainWindow &form) const;
    void goAndClose(MainWindow &form) const;
};
