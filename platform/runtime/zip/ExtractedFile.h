#pragma once

#include <QByteArray>
#include <QString>

// A file that extraction wrote, deleted again when this object goes. The
// deletion goes through the folder the file was written in, held open since,
// so it reaches the file at any depth, also where its full path is longer than
// the system accepts. An empty object stands for a folder entry, which writes
// no file.
class ExtractedFile {
public:
    ExtractedFile() = default;
    // Takes over `folder`, an open descriptor of the folder holding `leaf`.
    ExtractedFile(int folder, QByteArray leaf, QString path);
    ~ExtractedFile();
    ExtractedFile(ExtractedFile &&other) noexcept;
    ExtractedFile &operator=(ExtractedFile &&other) noexcept;
    ExtractedFile(const ExtractedFile &) = delete;
    ExtractedFile &operator=(const ExtractedFile &) = delete;

    // The written file's path, destination + "/" + entry name; empty for a folder entry.
    const QString &path() const { return path_; }
    bool isEmpty() const { return path_.isEmpty(); }

    // Deletes the file now; a file already gone is no failure.
    void remove();

private:
    int folder_ = -1;
    QByteArray leaf_;
    QString path_;
};
