#pragma once

#include <QString>

// When the program ends owning the clipboard and no clipboard manager runs to take the
// picture over, starts the keeper program at `keeperPath` with the picture and waits until it
// holds the clipboard. Called once the event loop has ended.
void keepOwnClipboardAfterExit(const QString &keeperPath);
