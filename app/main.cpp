#include "Application.h"
#include "app/ProcessStart.h"
#include "platform/runtime/files/FileNames.h"
#include "platform/runtime/places/ProgramPlaces.h"
#include "platform/toolkit/StartSteps.h"
#include "ui/StoredStartFit.h"
#include "view/StartJpeg.h"

int main(int argc, char **argv)
{
    StartSteps::mark("main");
    const StartJpeg startJpeg(FileNames::arguments(argc, argv),
                              storedStartFit(runningProgramPlaces().settingsFile));
    return processStart(argc, argv, [&] { return runApplication(argc, argv); });
}
