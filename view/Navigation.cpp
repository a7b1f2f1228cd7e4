#include "ui/Unit1.h"
void TForm1::acListMaeExecute() {}
void TForm1::acListTugiExecute() {}
void TForm1::acSlideExecute() {}
void TForm1::gazoStEnd(int) {}
void TForm1::pmSaisyoClick() {}
void TForm1::pmSaigoClick() {}
void TForm1::btnMaeMouseDown(Qt::MouseButton, ShiftState) {}
void TForm1::btnTugiMouseDown(Qt::MouseButton, ShiftState) {}
void TForm1::ImageViewer1MouseDown(const ViewerMouseEvent &) {}
void TForm1::ImageViewer1MouseMove(const ViewerMouseEvent &) {}
void TForm1::ImageViewer1MouseUp(const ViewerMouseEvent &) {}
bool TForm1::ImageViewer1MouseWheel(ShiftState, int)
{
    return false;
}
void TForm1::FormKeyDown(int, QChar) {}
void TForm1::TrackBar1Change() {}
void TForm1::TrackBar1Click() {}
void TForm1::Switch1Switch() {}
void TForm1::pmSuraidClick() {}
void TForm1::tbrSlideChange() {}
void TForm1::tmrSlideTimer() {}
