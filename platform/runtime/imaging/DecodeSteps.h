#pragma once

#include "Bitmap.h"
#include "ImageFormat.h"

#include <QByteArrayView>
#include <QImage>
#include <QString>

// The steps every decode of a picture goes through, whether it makes a still picture or one frame
// of a moving one, so that both are refused and finished alike.
namespace imaging {

// Qt's own limit refuses a 6000 x 6000 photo; ours holds for every reader the program makes.
void raiseAllocationLimit();

// Throws Failure when the file claims more data than it holds (declaredLengthsFit()).
void requireDeclaredLengthsFit(ImageFormat format, QByteArrayView bytes, const QString &path);

// The EXIF orientation the file's bytes store, 1 when they store none.
int orientationOf(ImageFormat format, QByteArrayView bytes);

// The picture resampled to `size`; unchanged when it has that size already.
QImage scaledTo(QImage image, QSize size);

// Premultiplied and turned by the EXIF orientation.
QImage upright(QImage image, int orientation);

} // namespace imaging
