/*
 * Steps every voice's source by the frame time, with no output written.
 */
#include "engine/audio/NullMixer.h"

#include "engine/audio/AudioSource.h"

namespace kd {

void NullMixer::mix(std::vector<Voice>& voices, float realDt) {
    for (Voice& v : voices) v.source->advance(realDt);
}

}  // namespace kd
