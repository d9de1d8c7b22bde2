#pragma once
// The Vorbis decoder (Debian's libstb-dev, compiled into the engine: one file, and the same code in
// the desktop and the browser builds), behind one call so its names stay in one file.
namespace kd::vorbis {

// The whole stream as interleaved 16-bit samples (freed with std::free); the count of sample
// frames, or a negative number when the stream cannot be read.
int decodeAll(const unsigned char* data, int size, int* channels, int* rate, short** samples);

}  // namespace kd::vorbis
