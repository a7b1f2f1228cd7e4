// The display scale: fit modes, the zoom track bar, the scale label, and quarter turns.
#include "platform/toolkit/TAction.h"
#include "platform/toolkit/TComboBox.h"
#include "platform/toolkit/TLabel.h"
#include "platform/toolkit/TPanel.h"
#include "platform/toolkit/TTrackBar.h"
#include "ui/Unit1.h"

#include <QLocale>

namespace {

// Item indexes of cbxFit.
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

// Applies the fit mode chosen in cbxFit to the picture on screen.
void TForm1::acSaizExecute()
{
    // An empty picture divides by zero on purpose: the scale setter turns the infinity into
    // the largest scale and a not-a-number into the smallest.
    const QImage &bitmap = ImageViewer1->bitmap();
    switch (cbxFit->itemIndex()) {
    case ActualSize:
        toubai();
        break;
    case FitWidth:
        ImageViewer1->setBitmapScale(double(pnlMein->width()) / double(bitmap.width()));
        break;
    case FitHeight:
        ImageViewer1->setBitmapScale(double(pnlMein->height()) / double(bitmap.height()));
        break;
    case FitInside:
        ImageViewer1->bestFit();
        break;
    default:
        break;
    }
    ImageViewer1->update();
    bairituHyoj();
}

// Actual size: the track bar and the view both at 1.
void TForm1::toubai()
{
    tbrBairitu->setValue(1);
    ImageViewer1->setBitmapScale(tbrBairitu->value());
    ImageViewer1->update();
    bairituHyoj();
}

// A new fit mode applies at once.
void TForm1::cbxFitChange()
{
    acSaiz->execute();
}

// The panel around the view changed size: the fit follows.
void TForm1::pnlMeinResize()
{
    acSaiz->execute();
}

// A moved zoom track bar switches to the manual mode and scales the view to its value.
void TForm1::tbrBairituChange()
{
    if (!st.scaleReady)
        return;
    cbxFit->setItemIndex(ManualFit);
    ImageViewer1->setBitmapScale(tbrBairitu->value());
    bairituHyoj();
}

// The wheel over the zoom track bar: up shrinks, down enlarges, one step per event.
void TForm1::tbrBairituMouseWheel(int delta)
{
    if (delta > 0)
        tbrBairitu->setValue(tbrBairitu->value() - trackBarWheelStep);
    else if (delta < 0)
        tbrBairitu->setValue(tbrBairitu->value() + trackBarWheelStep);
    if (!st.scaleReady)
        return;
    ImageViewer1->setBitmapScale(tbrBairitu->value());
    bairituHyoj();
}

// Writes the view's scale into the scale label.
void TForm1::bairituHyoj()
{
    lblBairitu->setText(scaleText(ImageViewer1->BitmapScale()));
}

// A quarter turn to the left.
void TForm1::acLkaitenExecute()
{
    ImageViewer1->rotateBitmap(-90);
}

// A quarter turn to the right.
void TForm1::acRkaitenExecute()
{
    ImageViewer1->rotateBitmap(90);
}

// The turn button: the right button turns right, otherwise the left button turns left.
void TForm1::btnKaitenMouseDown(Qt::MouseButton, ShiftState shift)
{
    if (shift.testFlag(ssRight))
        acRkaiten->execute();
    else if (shift.testFlag(ssLeft))
        acLkaiten->execute();
}
