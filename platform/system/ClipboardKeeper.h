#pragma once

#include <QByteArray>
#include <QString>

// When the program ends owning the clipboard and no clipboard manager runs to take the
// picture over, starts the keeper program at `keeperPath` with the picture and waits until it
// holds the clipboard. Called once the event loop has ended.
void keepOwnClipboardAfterExit(const QString &keeperPath);

// Starts the keeper detached in a session of its own, hands it the two encodings through a
// socket and waits until it has taken the clipboard. Returns whether it has.
bool startClipboardKeeper(const QString &keeperPath, const QByteArray &png, const QByteArray &bmp);
