#pragma once
// How the fighters reach the in-match interface: through the director's reference, or the
// interface's own registration while the director has none yet.
#include "game/interface/UIcontrol.h"
#include "game/match/Gamemanager.h"

inline UIcontrol* matchInterface(const Gamemanager* gm) {
    if (gm && gm->_UIcontrolref) return gm->_UIcontrolref.get();
    return UIcontrol::Obj.get();
}
