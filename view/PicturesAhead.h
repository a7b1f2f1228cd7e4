#pragma once

#include "platform/runtime/imaging/PictureCache.h"
#include "view/FitMode.h"

#include <QSizeF>
#include <QStringList>
#include <memory>

class Collection;
class ImageView;

// The view's cache of pictures decoded ahead: the one a start decoded before the window
// existed, or else a new one.
std::unique_ptr<PictureCache> takePicturesAhead();

// What the pictures decoded ahead may take: with spreads, room for the one more page that a
// spread holds.
qint64 picturesAheadBudget(bool spreads);

// Starts decoding, before the window exists, the picture that a start with this command line
// shows first; the view takes the decode over when it is made.
void decodeStartPictureAhead(const QStringList &commandLine);

// The fit the pictures decoded from now on are shown in, and the view's size: a JPEG that the
// fit shows at half its size or less is decoded DCT-scaled, as the stand-in the view draws in
// its place (StandIn.h). FitMode::Manual for none: for pictures that are not shown alone, and
// for files that are not there to read the whole picture from later (an archive's entries).
void fitPicturesAhead(FitMode mode, QSizeF view);

// The reduced copy the view draws a picture from at its present scale, made ahead as a
// companion; none where the view draws the picture itself.
PictureCache::Companion reducedCopyFor(const ImageView &viewer);

// Decodes ahead the neighbours of entry `shown`, reached from entry `previous`, each with
// the reduced copy the view draws from at its present scale; none while an archive is open,
// whose entries are extracted only on the UI thread, one at a time.
void decodeNeighboursAhead(PictureCache &cache, const Collection &collection,
                           const ImageView &viewer, int shown, int previous);
