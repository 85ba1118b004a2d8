// Ogg Vorbis decoded in the module, for browsers whose Web Audio cannot decode it (Safari on many
// iPhones): one set of sound files serves every engine, and nothing more is downloaded.
#include <cstdlib>

#include <emscripten.h>

#include <stb/stb_vorbis.h>

extern "C" {

// `shape` receives the channels, the sample rate and the frames; the answer is the interleaved
// 16-bit samples (the page frees them), or null for bytes that are not Ogg Vorbis.
EMSCRIPTEN_KEEPALIVE short* tt_web_decode_ogg(const unsigned char* bytes, int length, int* shape) {
    int channels = 0, rate = 0;
    short* samples = nullptr;
    const int frames = stb_vorbis_decode_memory(bytes, length, &channels, &rate, &samples);
    if (frames <= 0 || !samples) {
        std::free(samples);
        return nullptr;
    }
    shape[0] = channels;
    shape[1] = rate;
    shape[2] = frames;
    return samples;
}

}  // extern "C"
