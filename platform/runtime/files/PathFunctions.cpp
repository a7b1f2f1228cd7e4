#include "PathFunctions.h"
