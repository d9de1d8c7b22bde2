#pragma once
// The physics layers the interface's graphics sit on. One number for the scene builders that put
// them there, the meter's tap test that refuses a tap on them (a tap on a control never also
// kicks) and the bot that looks for a free spot to tap.
struct Interfacelayers {
    static constexpr int Interface = 5;       // every canvas, its camera and its controls
    static constexpr int Refusingsetup = 12;  // a set-up screen's graphics, refused by the meter too
};
