#pragma once

#include <QString>
#include <functional>

// Where the program keeps its settings file, its temporary folder and its wallpaper bitmap.
// Run from a folder of its own (the build folder, an unpacked copy), everything lives beside
// the executable. Installed under a prefix, nothing is written there: the places follow the
// user's XDG folders instead.
struct ProgramPlaces {
    bool installed = false;
    QString settingsFile;
    QString tempFolder;
    QString wallpaperFile;
    // The program that keeps a copied picture on the clipboard after the viewer has ended.
    QString clipboardKeeper;
};

// The desktop entry that an installation puts beside bin/, and by which it is recognised.
inline constexpr const char *desktopEntryId = "org.sorabel.Sorabel";

// Reads one environment variable; empty when unset.
using EnvironmentLookup = std::function<QString(const char *name)>;

// Whether `executablePath` sits in the bin/ folder of an install prefix that holds the
// program's desktop entry.
bool isInstalledLayout(const QString &executablePath);

// The places for the executable at `executablePath`, with the XDG variables read through
// `environment`. Nothing is created.
ProgramPlaces programPlaces(const QString &executablePath, const EnvironmentLookup &environment);

// Makes `folder` (and any missing parents) exist as a folder only its owner can enter, and
// checks that it is the user's own real folder, not a link or someone else's. Returns false
// when that cannot be had; the folder is then not to be used.
bool makePrivateFolder(const QString &folder);

// The places of the running program, from its executable's path and the real environment.
ProgramPlaces runningProgramPlaces();

// Makes the folder that will hold `file` exist; false when it cannot be made.
bool makeFolderFor(const QString &file);
