#include <SDL.h>
#include "runtime/a/A.h"
