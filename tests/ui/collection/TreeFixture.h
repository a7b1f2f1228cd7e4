#pragma once

#include "WindowFixture.h"

#include <QStringList>

// The real main window with settings that start empty, from the shared window fixture; trees to
// open are made below its temporary root.
class TreeFixture : public WindowFixture {
public:
    TreeFixture();

    // Makes files, with their folders; a name ending in "/" makes a folder only. JPEG, PNG
    // and BMP names hold a one-pixel picture, other files are empty.
    void make(const QStringList &relatives) const;
    // The given names as absolute paths, in the given order.
    QStringList paths(const QStringList &relatives) const;
};
