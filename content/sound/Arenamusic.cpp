/*
 * Puts the named piece in the manager's first clip slot, keeping the clip already there if the
 * lookup fails.
 */
#include "content/sound/Arenamusic.h"

#include "content/sound/SoundClips.h"
#include "game/sound/Gamesoundmanager.h"

void Arenamusic::onCreated() {
    Gamesoundmanager* sounds = Gamesoundmanager::Instance();
    if (!sounds || sounds->Allclips.empty() || Piece.empty()) return;
    if (kd::AudioClipPtr piece = kd::content::soundClip(Piece)) sounds->Allclips[0] = piece;
}
