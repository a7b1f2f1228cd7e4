// The display scale: fit modes, the zoom track bar, the scale label, and quarter turns.
#include "platform/toolkit/TAction.h"
#include "platform/toolkit/TComboBox.h"
#include "platform/toolkit/TImageViewer.h"
#include "platform/toolkit/TLabel.h"
#include "platform/toolkit/TPanel.h"
#include "platform/toolkit/TTrackBar.h"
#include "view/PictureView.h"

#include <QLocale>

namespace {

// Item indexes of the fit box.
enum FitMode : int { ManualFit = 0, ActualSize = 1, FitWidth = 2, FitHeight = 3, FitInside = 4 };

constexpr double trackBarWheelStep = 0.1;

// The scale as the label shows it: the 32-bit value's own digits, cut to five characters.
QString scaleText(float scale)
{
    // 'g' with 15 digits drops trailing zeros and, for 0.01..10, never writes an exponent.
    QString text = QString::number(double(scale), 'g', 15).left(5);
    text.replace(QLatin1Char('.'), QLocale::system().decimalPoint());
    return text + QStringLiteral("倍");
}

} // namespace

// Applies the chosen fit mode to the picture on screen.
void PictureView::applyFit()
{
    // An empty picture divides by zero on purpose: the scale setter turns the infinity into
    // the largest scale and a not-a-number into the smallest.
    const QImage &bitmap = c_.viewer.bitmap();
    switch (c_.fit.itemIndex()) {
    case ActualSize:
        actualSize();
        break;
    case FitWidth:
        c_.viewer.setBitmapScale(double(c_.frame.width()) / double(bitmap.width()));
        break;
    case FitHeight:
        c_.viewer.setBitmapScale(double(c_.frame.height()) / double(bitmap.height()));
        break;
    case FitInside:
        c_.viewer.bestFit();
        break;
    default:
        break;
    }
    c_.viewer.update();
    showScale();
}

// The zoom bar and the view both at 1.
void PictureView::actualSize()
{
    c_.zoom.setValue(1);
    c_.viewer.setBitmapScale(c_.zoom.value());
    c_.viewer.update();
    showScale();
}

// A new fit mode, or a new size of the frame, applies at once.
void PictureView::fitChanged()
{
    c_.fitAction.execute();
}

// A moved zoom bar switches to the manual mode and scales the view to its value.
void PictureView::zoomBarChanged()
{
    if (!scaleReady_)
        return;
    c_.fit.setItemIndex(ManualFit);
    c_.viewer.setBitmapScale(c_.zoom.value());
    showScale();
}

// The wheel over the zoom bar: up shrinks, down enlarges, one step per event.
void PictureView::zoomBarWheel(int delta)
{
    if (delta > 0)
        c_.zoom.setValue(c_.zoom.value() - trackBarWheelStep);
    else if (delta < 0)
        c_.zoom.setValue(c_.zoom.value() + trackBarWheelStep);
    if (!scaleReady_)
        return;
    c_.viewer.setBitmapScale(c_.zoom.value());
    showScale();
}

void PictureView::showScale()
{
    c_.scale.setText(scaleText(c_.viewer.BitmapScale()));
}

void PictureView::turnLeft()
{
    c_.viewer.rotateBitmap(-90);
}

void PictureView::turnRight()
{
    c_.viewer.rotateBitmap(90);
}

// The turn button: the right button turns right, otherwise the left button turns left.
void PictureView::turnButtonPressed(ShiftState shift)
{
    if (shift.testFlag(ssRight))
        c_.turnRightAction.execute();
    else if (shift.testFlag(ssLeft))
        c_.turnLeftAction.execute();
}
