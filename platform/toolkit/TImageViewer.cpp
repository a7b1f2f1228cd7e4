#include "TImageViewer.h"
