#pragma once
#include "runtime/b/B.h"
