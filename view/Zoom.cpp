#include "ui/Unit1.h"
void TForm1::acSaizExecute() {}
void TForm1::toubai() {}
void TForm1::cbxFitChange() {}
void TForm1::pnlMeinResize() {}
void TForm1::tbrBairituChange() {}
void TForm1::tbrBairituMouseWheel(int) {}
void TForm1::bairituHyoj() {}
void TForm1::acLkaitenExecute() {}
void TForm1::acRkaitenExecute() {}
void TForm1::btnKaitenMouseDown(Qt::MouseButton, ShiftState) {}
