#pragma once

#include <QString>

// Where the program keeps its files on disk: the settings file, the temporary folder archive
// entries are extracted into, and the wallpaper bitmap. Every subsystem asks here, so a change
// of places (another layout, a test folder) is made in this one spot.
struct ProgramPlaces {
    // The places beside the running executable, the settings file named after it.
    static ProgramPlaces besideExecutable();

    QString executableFolder;
    QString settingsFile;

    QString temporaryFolder() const { return executableFolder + QStringLiteral("/temp"); }
    QString wallpaperFile() const { return executableFolder + QStringLiteral("/dmybmpfile.bmp"); }
};
