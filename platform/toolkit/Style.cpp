#include "Style.h"

#include <QApplication>
#include <QFont>
#include <QPalette>
#include <QStyle>
#include <QStyleFactory>

namespace {
const char *const styleSheet = R"(
QFrame[bar="true"] {
    background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #f7f9fc, stop:1 #e3e9f2);
    border-bottom: 1px solid #c5cfdd;
}
QToolButton {
    border: 1px solid transparent;
    border-radius: 3px;
    padding: 0px;
    background: transparent;
}
QToolButton:hover { border-color: #8fb1dd; background: #e6f0fc; }
QToolButton:pressed { background: #c9ddf6; }
QListView { border: none; background: #ffffff; }
QListView::item { height: 18px; }
QListView::item:selected { background: #3d7fd1; color: white; }
QSplitter::handle { background: #d3dbe7; }
QMenu::item { padding: 3px 24px 3px 8px; }
QMenu::item:selected { background: #3d7fd1; color: white; }
QToolTip { color: #1d2733; background: #fffbe6; border: 1px solid #c9b75b; }
)";
} // namespace

void applySharedStyle(QApplication &application)
{
    application.setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QPalette palette = application.style()->standardPalette();
    palette.setColor(QPalette::Window, QColor(0xee, 0xf2, 0xf7));
    palette.setColor(QPalette::Highlight, QColor(0x3d, 0x7f, 0xd1));
    palette.setColor(QPalette::Button, QColor(0xe9, 0xee, 0xf5));
    application.setPalette(palette);
    application.setStyleSheet(QString::fromLatin1(styleSheet));
    // The Japanese faces the windows name, mapped to the IPA fonts of this system.
    QFont::insertSubstitution(QStringLiteral("MS Mincho"), QStringLiteral("IPAMincho"));
    QFont font(QStringLiteral("IPAPGothic"));
    font.setPixelSize(12);
    application.setFont(font);
}
