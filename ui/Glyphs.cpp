#include "ui/Glyphs.h"

#include <QPainter>
#include <QPainterPath>
#include <array>
#include <functional>

namespace {
// Glyphs are 16 x 16 squares, the size buttons and menus show, drawn at twice the
// size so that they stay sharp on high-density screens.
constexpr int scale = 2;
const QColor ink(0x2b, 0x3a, 0x4f);
const QColor folder(0xe8, 0xb3, 0x3c);
const QColor arrow(0x2f, 0x7d, 0xd6);
const QColor paper(0xfb, 0xfc, 0xff);
const QColor green(0x3c, 0xa0, 0x4a);

using Painter = std::function<void(QPainter &)>;

QIcon glyph(const Painter &paint)
{
    QImage image(16 * scale, 16 * scale, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    image.setDevicePixelRatio(scale);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(ink, 1));
    paint(painter);
    painter.end();
    return QIcon(QPixmap::fromImage(image));
}

void openFolder(QPainter &p)
{
    p.setBrush(folder.darker(115));
    p.drawRect(QRectF(1.5, 3.5, 12, 10));
    p.setBrush(folder);
    QPolygonF flap({{3.5, 6.5}, {15.5, 6.5}, {13.5, 13.5}, {1.5, 13.5}});
    p.drawPolygon(flap);
}

void page(QPainter &p, QRectF rect)
{
    p.setBrush(paper);
    p.drawRect(rect);
}

void arrowHead(QPainter &p, qreal angle)
{
    p.save();
    p.translate(8, 8);
    p.rotate(angle);
    p.setBrush(arrow);
    p.setPen(QPen(arrow.darker(130), 1));
    p.drawPolygon(QPolygonF({{-6, 0}, {1, -6}, {1, -2.5}, {6, -2.5}, {6, 2.5}, {1, 2.5}, {1, 6}}));
    p.restore();
}

void doubleArrow(QPainter &p, qreal angle)
{
    p.save();
    p.translate(8, 8);
    p.rotate(angle);
    p.setBrush(arrow);
    p.setPen(QPen(arrow.darker(130), 1));
    p.drawPolygon(QPolygonF({{-7, 0}, {-1, -6}, {-1, 6}}));
    p.drawPolygon(QPolygonF({{0, 0}, {6, -6}, {6, 6}}));
    p.restore();
}

// The arc is drawn with its head at the upper left, pointing down: a turn against the clock.
// The clockwise glyph is its mirror image.
void turnArrow(QPainter &p, bool clockwise)
{
    p.save();
    if (clockwise) {
        p.translate(16, 0);
        p.scale(-1, 1);
    }
    p.setPen(QPen(arrow, 2.2, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(2.5, 3.5, 11, 11), 160 * 16, -250 * 16);
    p.setPen(Qt::NoPen);
    p.setBrush(arrow);
    p.drawPolygon(QPolygonF({{0.5, 5}, {6, 6}, {2.5, 10.5}}));
    p.restore();
}

void play(QPainter &p)
{
    p.setBrush(green);
    p.drawPolygon(QPolygonF({{4, 2.5}, {13.5, 8}, {4, 13.5}}));
}

void clockFace(QPainter &p)
{
    p.setBrush(paper);
    p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
    p.drawLine(QPointF(8, 8), QPointF(8, 4));
    p.drawLine(QPointF(8, 8), QPointF(11, 9.5));
}

void computer(QPainter &p)
{
    p.setBrush(QColor(0xcf, 0xd6, 0xe0));
    p.drawRect(QRectF(1.5, 1.5, 13, 9));
    p.setBrush(QColor(0x6e, 0xb6, 0xf0));
    p.drawRect(QRectF(3, 3, 10, 6));
    p.setBrush(QColor(0xcf, 0xd6, 0xe0));
    p.drawRect(QRectF(5.5, 10.5, 5, 2));
    p.drawRect(QRectF(2.5, 12.5, 11, 2));
}

void copySign(QPainter &p)
{
    page(p, QRectF(1.5, 1.5, 8, 10));
    page(p, QRectF(6.5, 4.5, 8, 10));
    for (qreal y : {7.5, 9.5, 11.5})
        p.drawLine(QPointF(8.5, y), QPointF(12.5, y));
}

void notePad(QPainter &p)
{
    page(p, QRectF(2.5, 1.5, 11, 13));
    p.setPen(QPen(arrow, 1));
    for (qreal y : {5.5, 8.0, 10.5, 13.0})
        p.drawLine(QPointF(4.5, y), QPointF(11.5, y));
    p.setPen(QPen(QColor(0xd0, 0x40, 0x40), 1));
    p.drawLine(QPointF(2.5, 3.5), QPointF(13.5, 3.5));
}

void picture(QPainter &p)
{
    p.setBrush(QColor(0xbf, 0xe3, 0xfa));
    p.drawRect(QRectF(1.5, 2.5, 13, 11));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xf6, 0xc3, 0x2c));
    p.drawEllipse(QRectF(9, 4, 3.5, 3.5));
    p.setBrush(green);
    p.drawPolygon(QPolygonF({{2, 13}, {6.5, 7}, {10, 11}, {12, 9}, {14, 13}}));
}

void help(QPainter &p)
{
    p.setBrush(arrow);
    p.setPen(QPen(arrow.darker(130), 1));
    p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
    QFont font;
    font.setPixelSize(11);
    font.setBold(true);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(QRectF(1.5, 1.5, 13, 13), Qt::AlignCenter, QStringLiteral("?"));
}

void openFile(QPainter &p)
{
    page(p, QRectF(2.5, 1.5, 9, 12));
    p.drawLine(QPointF(4.5, 5.5), QPointF(9.5, 5.5));
    p.drawLine(QPointF(4.5, 8), QPointF(9.5, 8));
    p.setBrush(folder);
    p.drawPolygon(QPolygonF({{6.5, 9.5}, {15.5, 9.5}, {13.5, 14.5}, {4.5, 14.5}}));
}
void fullScreen(QPainter &p)
{
    p.setBrush(QColor(0x20, 0x20, 0x20));
    p.drawRect(QRectF(1.5, 2.5, 13, 11));
    p.setPen(QPen(paper, 1.5));
    for (const QPointF corner : {QPointF(4, 5), QPointF(12, 5), QPointF(12, 11), QPointF(4, 11)}) {
        const qreal dx = corner.x() < 8 ? 2.5 : -2.5, dy = corner.y() < 8 ? 2 : -2;
        p.drawPolyline(QPolygonF({corner + QPointF(0, dy), corner, corner + QPointF(dx, 0)}));
    }
}
} // namespace

QIcon glyphIcon(Glyph which)
{
    // Drawn once each, on first use.
    static const std::array<QIcon, GlyphCount> icons = [] {
        std::array<QIcon, GlyphCount> all;
        all[size_t(Glyph::Open)] = glyph(openFolder);
        all[size_t(Glyph::Previous)] = glyph([](QPainter &p) { doubleArrow(p, 0); });
        all[size_t(Glyph::Next)] = glyph([](QPainter &p) { doubleArrow(p, 180); });
        all[size_t(Glyph::TurnLeft)] = glyph([](QPainter &p) { turnArrow(p, false); });
        all[size_t(Glyph::TurnRight)] = glyph([](QPainter &p) { turnArrow(p, true); });
        all[size_t(Glyph::Play)] = glyph(play);
        all[size_t(Glyph::Clock)] = glyph(clockFace);
        all[size_t(Glyph::ArrowUp)] = glyph([](QPainter &p) { arrowHead(p, 90); });
        all[size_t(Glyph::ArrowDown)] = glyph([](QPainter &p) { arrowHead(p, -90); });
        all[size_t(Glyph::Computer)] = glyph(computer);
        all[size_t(Glyph::Copy)] = glyph(copySign);
        all[size_t(Glyph::NotePad)] = glyph(notePad);
        all[size_t(Glyph::Picture)] = glyph(picture);
        all[size_t(Glyph::Help)] = glyph(help);
        all[size_t(Glyph::OpenFile)] = glyph(openFile);
        all[size_t(Glyph::OpenFolder)] = glyph(openFolder);
        all[size_t(Glyph::First)] = glyph([](QPainter &p) { doubleArrow(p, 90); });
        all[size_t(Glyph::Last)] = glyph([](QPainter &p) { doubleArrow(p, -90); });
        all[size_t(Glyph::FullScreen)] = glyph(fullScreen);
        return all;
    }();
    return icons[size_t(which)];
}
