/*
 * An empty type that gives Fighter.cpp something in the interface to include from the match.
 */
#pragma once
struct Healthbar {};
