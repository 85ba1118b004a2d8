#pragma once
#include "runtime/a/A.h"
