#include "ZipFile.h"
