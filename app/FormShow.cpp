// The main window's start sequence, run when it is first shown.
#include "app/InstanceIdentity.h"
#include "ui/Unit1.h"

// Start sequence: caption, masks, settings, the first open, the thumbnail slots.
void TForm1::FormShow()
{
    setWindowTitle(instanceCaption);
}
