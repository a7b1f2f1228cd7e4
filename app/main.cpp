#include "Application.h"
#include "app/ProcessStart.h"

int main(int argc, char **argv)
{
    return processStart(argc, argv, [&] { return runApplication(argc, argv); });
}
