// Fixture: the engine drawing with the app's library, which the layering check must refuse.
#include <epoxy/gl.h>
