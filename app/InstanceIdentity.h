#pragma once

#include <QString>
#include <cstdint>

// The values by which running instances of the program find and address each other.

// The named mutex whose existence means an instance is running.
inline const QString instanceMutexName = QStringLiteral("MyUniqueAppMutex_Sorabel");

// The main window's fixed caption: any top-level window with exactly this title counts as a
// running instance's main window.
inline const QString instanceCaption = QStringLiteral(
    "Sorabel ※大きな画面や大量の画像、特にZIP圧縮ファイルを開くときはかなり時間がかかります。");

// The notice by which a replacing instance hands its path to the instance it replaced.
inline constexpr std::uint32_t openPathNotice = 0x465;
