// Fixture: a game file that reaches past the engine for the libraries under it. Compiled with the
// game's own include path, every one of these must stop the compile.
#include <SDL2/SDL.h>
#include <bullet/btBulletDynamicsCommon.h>
#include <curl/curl.h>
#include <epoxy/gl.h>
#include <sqlite3.h>
