#pragma once

// Makes the application object, the main window and the About window, and runs
// until the main window has closed. Returns the event loop's exit code.
int runApplication(int &argc, char **argv);
