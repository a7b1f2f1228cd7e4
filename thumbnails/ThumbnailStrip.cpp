#include "ui/Unit1.h"
void TForm1::CreateImageControl() {}
void TForm1::thumHajimeSet() {}
void TForm1::acThumbExecute() {}
void TForm1::ThumMae(int) {}
void TForm1::ThumTugi(int) {}
void TForm1::ThumDraw(int) {}
void TForm1::MyImageClick(QObject *) {}
