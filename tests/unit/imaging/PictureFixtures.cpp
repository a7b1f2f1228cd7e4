#include "PictureFixtures.h"

#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>

PictureFixtures::PictureFixtures()
{
    EXPECT_TRUE(dir_.isValid());
}

QString PictureFixtures::path(const QString &name) const
{
    return dir_.filePath(name);
}

void PictureFixtures::run(const QString &program, const QStringList &arguments) const
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    const bool finished = process.waitForFinished(60000);
    EXPECT_TRUE(finished && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0)
        << program.toStdString() << " " << arguments.join(' ').toStdString() << "\n"
        << process.readAll().toStdString();
}

QString PictureFixtures::quarters(const QString &name, int width, int height) const
{
    const int midX = width / 2, midY = height / 2;
    const auto rect = [](int x0, int y0, int x1, int y1) {
        return QStringLiteral("rectangle %1,%2 %3,%4").arg(x0).arg(y0).arg(x1).arg(y1);
    };
    run("convert", {"-size", QStringLiteral("%1x%2").arg(width).arg(height), "xc:white", "-fill",
                    "red", "-draw", rect(0, 0, midX - 1, midY - 1), "-fill", "lime", "-draw",
                    rect(midX, 0, width - 1, midY - 1), "-fill", "blue", "-draw",
                    rect(0, midY, midX - 1, height - 1), "-quality", "95", path(name)});
    return path(name);
}

QString PictureFixtures::plain(const QString &name, int width, int height,
                               const QString &colour) const
{
    run("convert",
        {"-size", QStringLiteral("%1x%2").arg(width).arg(height), "xc:" + colour, path(name)});
    return path(name);
}

void PictureFixtures::tagOrientation(const QString &file, int orientation) const
{
    run("exiftool", {"-q", "-overwrite_original", "-n",
                     QStringLiteral("-Orientation=%1").arg(orientation), file});
}

void PictureFixtures::write(const QString &name, const QByteArray &bytes) const
{
    QFile file(path(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QByteArray PictureFixtures::read(const QString &name) const
{
    QFile file(path(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

QColor quarterColour(const QImage &image, Quarter quarter)
{
    const bool right = quarter == Quarter::TopRight || quarter == Quarter::BottomRight;
    const bool bottom = quarter == Quarter::BottomLeft || quarter == Quarter::BottomRight;
    const int x = image.width() / 4 + (right ? image.width() / 2 : 0);
    const int y = image.height() / 4 + (bottom ? image.height() / 2 : 0);
    return image.pixelColor(x, y);
}

bool withinLevels(QRgb actual, QRgb expected, int levels)
{
    return std::abs(qRed(actual) - qRed(expected)) <= levels &&
           std::abs(qGreen(actual) - qGreen(expected)) <= levels &&
           std::abs(qBlue(actual) - qBlue(expected)) <= levels;
}

::testing::AssertionResult within3(QColor actual, QColor expected)
{
    if (withinLevels(actual.rgb(), expected.rgb(), 3))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "colour " << actual.name().toStdString()
                                         << ", expected " << expected.name().toStdString();
}

::testing::AssertionResult closeColour(QColor actual, QColor expected)
{
    const int tolerance = 48;
    if (std::abs(actual.red() - expected.red()) <= tolerance &&
        std::abs(actual.green() - expected.green()) <= tolerance &&
        std::abs(actual.blue() - expected.blue()) <= tolerance &&
        std::abs(actual.alpha() - expected.alpha()) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "colour " << actual.name(QColor::HexArgb).toStdString() << ", expected "
           << expected.name(QColor::HexArgb).toStdString();
}
