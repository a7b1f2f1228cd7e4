#pragma once

#include "platform/runtime/imaging/PictureCache.h"

#include <QStringList>

class TForm1;

// The main window's pictures decoded ahead: made on first use, ended with the window.
PictureCache &picturesAhead(TForm1 &form);

// Starts decoding, before the window exists, the picture that a start with this command line
// shows first; the window takes the decode over when it is made.
void decodeStartPictureAhead(const QStringList &commandLine);

// Decodes ahead the neighbours of list entry `shown`, reached from entry `previous`, each with
// the reduced copy the view draws from at its present scale; none while an archive is open,
// whose entries are extracted only on the UI thread, one at a time.
void decodeNeighboursAhead(TForm1 &form, int shown, int previous);
