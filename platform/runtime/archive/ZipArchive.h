#pragma once

#include "PictureArchive.h"
#include "platform/runtime/zip/ZipFile.h"

// A ZIP archive through our own ZIP reader, with its names, its methods and its texts.
class ZipArchive final : public PictureArchive {
public:
    explicit ZipArchive(const QString &path) : zip_(path) {}

    int count() const override { return zip_.count(); }
    QString name(int index) const override { return zip_.name(index); }
    bool isSafeName(int index) const override { return zip_.isSafeName(index); }
    int indexOf(const QString &name) const override { return zip_.indexOf(name); }
    QByteArray read(int index, qint64 limit) override;

private:
    ZipFile zip_;
};
