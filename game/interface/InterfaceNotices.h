#pragma once
// What the in-match interface tells the interface's other pages (see engine/core/Notices.h).

// A health or power upgrade was bought: the lesson that taught it ends.
struct PurchaseMade {
    enum class Kind { Health, Power };
    Kind kind;
};
