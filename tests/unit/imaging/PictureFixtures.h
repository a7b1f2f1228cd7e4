#pragma once

#include <QColor>
#include <QImage>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// Pictures made at test time in a folder of their own.
class PictureFixtures {
public:
    PictureFixtures();

    QString path(const QString &name) const;

    // Runs a tool; the test fails when it cannot run or exits with an error.
    void run(const QString &program, const QStringList &arguments) const;

    // A picture split into four quarters: red top left, lime top right, blue bottom left,
    // white bottom right. The format follows the name's extension.
    QString quarters(const QString &name, int width, int height) const;

    // A picture of one colour.
    QString plain(const QString &name, int width, int height, const QString &colour) const;

    // The picture with its EXIF orientation tag set.
    void tagOrientation(const QString &file, int orientation) const;

    void write(const QString &name, const QByteArray &bytes) const;
    QByteArray read(const QString &name) const;

private:
    QTemporaryDir dir_;
};

// A corner quarter of a picture, named by where it is seen.
enum class Quarter { TopLeft, TopRight, BottomLeft, BottomRight };

// The colour at the middle of a quarter, away from the edges compression blurs.
QColor quarterColour(const QImage &image, Quarter quarter);

// Whether two colours match within what lossy compression changes.
::testing::AssertionResult closeColour(QColor actual, QColor expected);

// Whether red, green and blue each lie within 3 levels of the expected colour's: what a colour
// conversion may round differently.
::testing::AssertionResult within3(QColor actual, QColor expected);
// Whether no channel of the two colours is more than `levels` apart.
bool withinLevels(QRgb actual, QRgb expected, int levels);

inline const QColor Red{255, 0, 0}, Lime{0, 255, 0}, Blue{0, 0, 255}, White{255, 255, 255};
