#pragma once

class QApplication;

// The one look shared by every window of the program.
void applySharedStyle(QApplication &application);
