#pragma once

#include <QIcon>
#include <QList>
#include <QString>

// Glyphs by index and name, as buttons and menu items refer to them.
class TImageList {
public:
    void add(const QString &name, const QIcon &glyph)
    {
        names_.append(name);
        glyphs_.append(glyph);
    }
    int count() const { return int(glyphs_.size()); }
    QIcon glyph(int index) const { return glyphs_.value(index); }
    QString name(int index) const { return names_.value(index); }

private:
    QList<QString> names_;
    QList<QIcon> glyphs_;
};
