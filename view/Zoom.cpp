// The display scale: fit modes, the zoom track bar, the scale label, and quarter turns.
#include "view/PictureView.h"
#include "widgets/ImageView.h"
#include "widgets/StepSlider.h"

#include <QLocale>

namespace {

constexpr double zoomWheelStep = 0.1;

} // namespace

QString scaleText(float scale)
{
    // 'g' with 15 digits drops trailing zeros and, for 0.01..10, never writes an exponent.
    QString text = QString::number(double(scale), 'g', 15).left(5);
    text.replace(QLatin1Char('.'), QLocale::system().decimalPoint());
    return text + QStringLiteral("倍");
}

// A new fit mode applies at once.
void PictureView::setFitMode(FitMode mode)
{
    if (mode == fitMode_)
        return;
    fitMode_ = mode;
    emit fitModeChanged(mode);
    applyFit();
}

// The Home key: fit inside, applied also when that was the mode already.
void PictureView::fitInside()
{
    setFitMode(FitMode::FitInside);
    applyFit();
}

// Applies the chosen fit mode to the picture on screen.
void PictureView::applyFit()
{
    // An empty picture divides by zero on purpose: the scale setter turns the infinity into
    // the largest scale and a not-a-number into the smallest.
    const QSize picture = image_.pictureSize();
    switch (fitMode_) {
    case FitMode::ActualSize:
        actualSize();
        break;
    case FitMode::FitWidth:
        image_.setBitmapScale(double(image_.width()) / double(picture.width()));
        break;
    case FitMode::FitHeight:
        image_.setBitmapScale(double(image_.height()) / double(picture.height()));
        break;
    case FitMode::FitInside:
        image_.bestFit();
        break;
    case FitMode::Manual:
        break;
    }
    image_.update();
    showScale();
}

// The zoom bar and the view both at 1.
void PictureView::actualSize()
{
    setZoom(1);
    image_.setBitmapScale(zoom_);
    image_.update();
    showScale();
}

void PictureView::setZoom(double value)
{
    const double next = StepSlider::normalized(value, zoomMinimum, zoomMaximum, zoomStep);
    if (next == zoom_)
        return;
    zoom_ = next;
    emit zoomChanged(zoom_);
    if (!scaleReady_)
        return;
    setFitMode(FitMode::Manual);
    image_.setBitmapScale(zoom_);
    showScale();
}

void PictureView::zoomBy(double step)
{
    setZoom(zoom_ + step);
}

// The wheel over the zoom bar: up shrinks, down enlarges, one step per event.
void PictureView::zoomBarWheel(int delta)
{
    if (delta > 0)
        setZoom(zoom_ - zoomWheelStep);
    else if (delta < 0)
        setZoom(zoom_ + zoomWheelStep);
    if (!scaleReady_)
        return;
    image_.setBitmapScale(zoom_);
    showScale();
}

void PictureView::showScale()
{
    emit scaleChanged(image_.bitmapScale());
}

void PictureView::turnLeft()
{
    image_.rotateBitmap(-90);
}

void PictureView::turnRight()
{
    image_.rotateBitmap(90);
}

// The turn button: the right button turns right, otherwise the left button turns left.
void PictureView::turnButtonPressed(Qt::MouseButtons buttons)
{
    if (buttons.testFlag(Qt::RightButton))
        turnRight();
    else if (buttons.testFlag(Qt::LeftButton))
        turnLeft();
}
