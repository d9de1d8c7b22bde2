/*
 * An empty type Fighter.cpp includes beside Healthbar.h, though only that other include is noted
 * there as wrong.
 */
#pragma once
struct Store {};
