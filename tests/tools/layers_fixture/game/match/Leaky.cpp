// A fixture for the layering check: game code that reaches into the app and a library must be caught.
#include <SDL.h>

#include "app/WindowApp.h"
#include "engine/core/Engine.h"
