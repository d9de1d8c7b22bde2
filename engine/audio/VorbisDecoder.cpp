/*
 * Wraps stb_vorbis, built without its stdio and push-data parts, in one call that decodes from
 * memory.
 */
#include "engine/audio/VorbisDecoder.h"

#define STB_VORBIS_NO_STDIO
#define STB_VORBIS_NO_PUSHDATA_API
#include <stb_vorbis.h>

namespace kd::vorbis {

int decodeAll(const unsigned char* data, int size, int* channels, int* rate, short** samples) {
    *samples = nullptr;
    return stb_vorbis_decode_memory(data, size, channels, rate, samples);
}

}  // namespace kd::vorbis
