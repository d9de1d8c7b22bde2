#pragma once
// The director and the meter call each other: a file circle inside match/.
struct Director {};
