/*
 * An empty type that includes nothing: the circle with Director runs through the two .cpp files.
 */
#pragma once
struct Meter {};
