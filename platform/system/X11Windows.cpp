#include "X11Windows.h"
