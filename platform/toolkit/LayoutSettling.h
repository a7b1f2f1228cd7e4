#pragma once

// Carries out the layout changes still waiting for the event loop (a control hidden or shown
// just before), so that the sizes read next are those the user will see.
void settlePendingLayouts();
