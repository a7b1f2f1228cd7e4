#pragma once

#include <QString>
#include <QStringList>
#include <array>

class TImage;

// Open modes of filOrZip.
enum OpenMode : int { ImageFileMode = 0, ZipArchiveMode = 1, FolderMode = 2 };

// Drag states of mouseMode.
enum MouseMode : int { NoDrag = 0, PanDrag = 111, GestureDrag = 222 };

// What the main window keeps about what is open and what is shown, for the whole run.
struct MainState {
    int filOrZip = ImageFileMode;
    QString zipFilMei;
    int gazoBan = 0;
    QString folMei;
    int kaisiBan = 0;

    std::array<TImage *, 10> thumImages{};
    int thumHajime = 0;
    bool thumVisible = false;
    bool thumDirty = false;
    bool scaleReady = false;

    int mouseMode = NoDrag;
    float panX = 0;
    float panY = 0;
    float gestX = 0;
    float gestY = 0;
    float gestDx = 0;

    static inline const QStringList gazoExt{".jpg",  ".jpeg", ".png", ".bmp", ".gif",
                                            ".webp", ".ico",  ".tif", ".tiff"};
    QString maskStr;
    QString filterStr;
    int searchAllDirs = 0;
};
