#include "ImageDecoder.h"
