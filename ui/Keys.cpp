// The window's own keys: the letters for the strip, the list and the open dialog, then one
// navigation key.
#include "Unit1.h"
#include "platform/toolkit/TAction.h"
#include "platform/toolkit/TComboBox.h"
#include "platform/toolkit/TTrackBar.h"

namespace {

// Item index of cbxFit for fitting inside the view.
constexpr int fitInside = 4;
constexpr double zoomKeyStep = 0.1;

bool typed(QChar keyChar, char lower, char upper)
{
    return keyChar == QLatin1Char(lower) || keyChar == QLatin1Char(upper);
}

} // namespace

void TForm1::FormKeyDown(int key, QChar keyChar)
{
    if (typed(keyChar, 'm', 'M'))
        acThumb->execute();
    if (typed(keyChar, 'v', 'V'))
        acListView->execute();
    if (typed(keyChar, 'f', 'F'))
        acOpenFile->execute();

    switch (key) {
    case Qt::Key_Right:
        acListTugi->execute();
        break;
    case Qt::Key_Left:
        acListMae->execute();
        break;
    case Qt::Key_PageUp:
        gazoStEnd(0);
        break;
    case Qt::Key_PageDown:
        gazoStEnd(1);
        break;
    case Qt::Key_Up:
        tbrBairitu->setValue(tbrBairitu->value() + zoomKeyStep);
        break;
    case Qt::Key_Down:
        tbrBairitu->setValue(tbrBairitu->value() - zoomKeyStep);
        break;
    case Qt::Key_Home:
        cbxFit->setItemIndex(fitInside);
        acSaiz->execute();
        break;
    default:
        break;
    }
}
