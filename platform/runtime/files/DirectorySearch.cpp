#include "DirectorySearch.h"
