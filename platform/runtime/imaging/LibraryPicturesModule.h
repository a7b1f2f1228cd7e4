#pragma once

#include "PictureFrames.h"
#include "PictureReader.h"

#include <QByteArray>
#include <QString>
#include <memory>

// What the module of the library formats (AVIF, HEIF, JPEG XL) gives the program that loads it:
// its openers, which throw Failure as the readers themselves do.
namespace imaging {

struct LibraryPictureOpeners {
    // Raised with every change of this table, so that a module of another build is refused
    // rather than called through the wrong entries.
    static constexpr int CurrentVersion = 1;
    int version = CurrentVersion;

    using OpenPicture = std::unique_ptr<PictureReader> (*)(const QByteArray &bytes,
                                                           const QString &path);
    OpenPicture avif = nullptr;
    OpenPicture heif = nullptr;
    OpenPicture jpegXl = nullptr;
    // Null when the file holds a single picture.
    std::unique_ptr<PictureFrames> (*avifFrames)(const QByteArray &bytes,
                                                 const QString &name) = nullptr;
};

// The file the program loads, found as its libraries are (the run path of the executable).
inline constexpr char LibraryPicturesModuleFile[] = "libsorabel-pictures.so";

} // namespace imaging

// The module's one entry point.
extern "C" const imaging::LibraryPictureOpeners *sorabelLibraryPictures();
