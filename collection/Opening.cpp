#include "ui/Unit1.h"
void TForm1::allReset() {}
void TForm1::FZ7OpenFile(const QString &) {}
void TForm1::FZ7OpenFolda(const QString &) {}
void TForm1::acOpenFileExecute() {}
void TForm1::acOpenFoldaExecute() {}
void TForm1::btnGazoOpenMouseDown(Qt::MouseButton, ShiftState) {}
bool TForm1::ImageViewer1DragOver(const QStringList &)
{
    return false;
}
void TForm1::ImageViewer1DragDrop(const QStringList &) {}
