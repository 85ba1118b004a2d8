#pragma once
// Scene files as data: the component registry, the content index, the scene source and the checker.
#include "runtime/content/ComponentRegistry.h"
#include "runtime/content/ContentCheck.h"
#include "runtime/content/ContentIndex.h"
#include "runtime/content/SceneFileSource.h"
#include "runtime/content/SceneLoader.h"
