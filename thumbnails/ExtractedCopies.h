#pragma once

#include <QHash>
#include <QString>

// Extracted archive entries that slot decodes are still reading.
//
// Two pages may extract the same entry to the same path while an older decode of it is under
// way; the file is deleted only when the last of them has finished, and whatever is still held
// when the owner goes away is deleted then. UI thread only, like the temporary folder.
class ExtractedCopies {
public:
    ExtractedCopies() = default;
    ~ExtractedCopies();
    ExtractedCopies(const ExtractedCopies &) = delete;
    ExtractedCopies &operator=(const ExtractedCopies &) = delete;

    void hold(const QString &path);
    // Deletes the file when nobody holds it any more.
    void release(const QString &path);

private:
    QHash<QString, int> holders_;
};
