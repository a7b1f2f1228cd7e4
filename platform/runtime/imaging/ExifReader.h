#pragma once

#include <QByteArrayView>

namespace imaging {

// Reads the two things the viewer wants from an EXIF block (TIFF-structured data, with or
// without the "Exif\0\0" prefix of a JPEG APP1 segment). Damaged blocks read as absent.
class ExifReader {
public:
    explicit ExifReader(QByteArrayView block);

    // The orientation tag of the main picture, 1 to 8; 1 when absent or out of range.
    int orientation() const;

    // The JPEG bytes of the embedded thumbnail (IFD1), empty when there is none.
    QByteArrayView thumbnailJpeg() const;

private:
    struct Entry {
        quint16 type = 0;
        quint32 count = 0;
        qsizetype valueAt = 0; // where the value (or its offset) sits in the block
    };

    bool readable(qsizetype at, qsizetype length) const;
    quint16 u16(qsizetype at) const;
    quint32 u32(qsizetype at) const;
    quint32 firstIfd() const;
    quint32 nextIfd(quint32 ifd) const;
    bool findEntry(quint32 ifd, quint16 tag, Entry &entry) const;
    quint32 unsignedValue(const Entry &entry) const;

    QByteArrayView tiff_;
    bool bigEndian_ = false;
    bool valid_ = false;
};

} // namespace imaging
