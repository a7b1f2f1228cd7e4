#include "ui/Unit1.h"
void TForm1::acKabeSetExecute() {}
void TForm1::acCopyExecute() {}
