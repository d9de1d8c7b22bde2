/*
 * Includes nothing itself; Hud.h includes it and Crowd.cpp includes Hud.h, which closes the
 * circle.
 */
#pragma once
struct Crowd {};
