#include "ui/AboutDialog.h"

#include "widgets/FittingLabel.h"
#include "widgets/ImageView.h"

#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QWindow>

AboutDialog::AboutDialog(const ProgramPlaces &places, QWidget *parent)
    // A tool window with a close box and nothing else: without the customize hint Qt leaves the
    // decorations to the window manager, which then offers to minimise and maximise it.
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("Form3"));
    setWindowTitle(QStringLiteral("About Sorabel"));
    setFixedSize(648, 678);
    setModal(false);

    picture_ = new ImageView(this);
    picture_->setObjectName(QStringLiteral("ImageViewer1"));
    picture_->setGeometry(8, 8, 49, 49);
    picture_->setBitmap(programPicture());

    nameLabel_ = new FittingLabel(QStringLiteral("Sorabel"), this);
    nameLabel_->setObjectName(QStringLiteral("lblExeVasion"));
    nameLabel_->setGeometry(65, 8, 248, 23);
    QFont nameFont = nameLabel_->font();
    nameFont.setPixelSize(20);
    nameLabel_->setFont(nameFont);

    noticeLabel_ =
        new FittingLabel(QStringLiteral("Free software. Use it at your own risk."), this);
    noticeLabel_->setObjectName(QStringLiteral("Label2"));
    noticeLabel_->setGeometry(65, 39, 153, 17);
    QFont noticeFont(QStringLiteral("Arial"));
    noticeFont.setPixelSize(14);
    noticeLabel_->setFont(noticeFont);

    helpText_ = new QPlainTextEdit(this);
    helpText_->setObjectName(QStringLiteral("Memo1"));
    helpText_->setGeometry(9, 65, 631, 598);
    helpText_->setReadOnly(true);
    helpText_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    QFont helpFont = helpText_->font();
    helpFont.setPixelSize(16);
    helpText_->setFont(helpFont);
    helpText_->setPlainText(shownHelpText(places).join(QLatin1Char('\n')));
}

QStringList shownHelpText(const ProgramPlaces &places)
{
    return QStringList{QStringLiteral("Sorabel V3.2"), QString()} + storedHelpText(places);
}

void AboutDialog::showAbout()
{
    // However the window was lost (minimised by a window manager that allows it anyway, or
    // unmapped by another program), it comes back.
    if (isMinimized())
        setWindowState(windowState() & ~Qt::WindowMinimized);
    else if (isVisible() && windowHandle() && !windowHandle()->isExposed())
        hide();
    if (!isVisible()) {
        move(screen()->availableGeometry().center() - rect().center());
        show();
    }
    raise();
    activateWindow();
}

QImage programPicture()
{
    QImage picture(32, 32, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0xcd, 0xe8, 0xfb));
    painter.drawRoundedRect(QRectF(0, 0, 32, 32), 6, 6);
    painter.setBrush(QColor(0xff, 0xd2, 0x3f));
    painter.drawEllipse(QRectF(19, 3, 10, 10));
    painter.setBrush(Qt::white);
    painter.drawEllipse(QRectF(4, 9, 9, 7));
    painter.drawEllipse(QRectF(9, 6, 10, 9));
    painter.drawEllipse(QRectF(15, 10, 8, 6));
    painter.drawRect(QRectF(7, 12, 13, 4));
    QPainterPath hills;
    hills.moveTo(0, 32);
    hills.lineTo(0, 24);
    hills.quadTo(9, 15, 18, 24);
    hills.quadTo(25, 18, 32, 22);
    hills.lineTo(32, 32);
    painter.setBrush(QColor(0x4c, 0xae, 0x4f));
    painter.drawPath(hills);
    QPainterPath front;
    front.moveTo(0, 32);
    front.quadTo(14, 21, 32, 28);
    front.lineTo(32, 32);
    painter.setBrush(QColor(0x2e, 0x8b, 0x3c));
    painter.drawPath(front);
    return picture;
}
