/*
 * Declares an empty type and includes nothing, so the match reaches the interface through
 * Fighter.cpp alone.
 */
#pragma once
struct Fighter {};
