/*
 * Turns the bytes of a WAV file into a clip's format and length, without keeping the samples. Load
 * resolves a key to a path, reads the whole file and hands it to FromWavBytes, which walks the
 * chunks until it reaches the data. Load keeps each outcome by path, failures included, in a cache
 * that lives as long as the process. Create fills a clip straight from its arguments and touches
 * neither file nor cache.
 */
#include "engine/audio/AudioClip.h"

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>

#include "engine/Log.h"
#include "engine/Resources.h"

namespace engine {

namespace {
// Little-endian, put together byte by byte so that neither alignment nor the host's byte order
// matters. The casts to unsigned char stop a byte such as 0x80 from being sign-extended. The
// caller checks that four bytes are there.
uint32_t U32(std::string_view b, size_t at) {
    return static_cast<uint32_t>(static_cast<unsigned char>(b[at])) |
           static_cast<uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8 |
           static_cast<uint32_t>(static_cast<unsigned char>(b[at + 2])) << 16 |
           static_cast<uint32_t>(static_cast<unsigned char>(b[at + 3])) << 24;
}
uint16_t U16(std::string_view b, size_t at) {
    return static_cast<uint16_t>(static_cast<unsigned char>(b[at]) | static_cast<unsigned char>(b[at + 1]) << 8);
}
}  // namespace

std::optional<AudioClip> AudioClip::FromWavBytes(const std::string& key, std::string_view b) {
    // The size test must come first: substr throws when its start lies past the end.
    if (b.size() < 12 || b.substr(0, 4) != "RIFF" || b.substr(8, 4) != "WAVE") return std::nullopt;
    int channels = 0, bitsPerSample = 0;
    uint32_t rate = 0, blockAlign = 0;
    bool haveFormat = false;
    size_t at = 12;
    // Chunks in any order; sizes are padded to even. A data chunk cut short
    // (a file still being written) counts what is there.
    while (at + 8 <= b.size()) {
        std::string_view id = b.substr(at, 4);
        uint32_t size = U32(b, at + 4);
        size_t body = at + 8;
        if (id == "fmt ") {
            if (size < 16 || body + 16 > b.size()) return std::nullopt;
            uint16_t format = U16(b, body);
            channels = U16(b, body + 2);
            rate = U32(b, body + 4);
            blockAlign = U16(b, body + 12);
            bitsPerSample = U16(b, body + 14);
            // 1: integer PCM, 3: float, 0xFFFE: extensible (PCM inside).
            if (format != 1 && format != 3 && format != 0xFFFE) return std::nullopt;
            if (channels <= 0 || rate == 0 || bitsPerSample <= 0) return std::nullopt;
            // A zero here would divide by zero below, so it is derived: 2 channels of 16 bits give
            // 2 * ((16 + 7) / 8) = 4 bytes per frame.
            if (blockAlign == 0) blockAlign = static_cast<uint32_t>(channels * ((bitsPerSample + 7) / 8));
            haveFormat = true;
        } else if (id == "data") {
            if (!haveFormat) return std::nullopt;
            size_t available = std::min<size_t>(size, b.size() - body);
            AudioClip clip;
            clip.key = key;
            clip.frequency = static_cast<int>(rate);
            clip.channels = channels;
            // 176400 bytes at 4 per frame are 44100 frames, which is one second at 44100 Hz. A
            // partial last frame is dropped.
            clip.samples = static_cast<int>(available / blockAlign);
            clip.length = static_cast<float>(static_cast<double>(clip.samples) / rate);
            return clip;
        }
        // An odd size is followed by a pad byte: a chunk of 5 bytes advances by 6.
        at = body + size + (size & 1);
    }
    return std::nullopt;
}

std::shared_ptr<const AudioClip> AudioClip::Load(const std::string& key) {
    static std::map<std::string, std::shared_ptr<const AudioClip>> cache;
    auto path = AssetRoot::Resolve("sounds/" + key + ".wav");
    if (!path) return nullptr;  // Resolve has logged the bad key
    if (auto it = cache.find(*path); it != cache.end()) return it->second;
    std::shared_ptr<const AudioClip> clip;
    std::ifstream in(*path, std::ios::binary);
    if (!in) {
        Log::Warning("sound '{}' is missing; it stays silent", key);
    } else {
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (auto parsed = FromWavBytes(key, bytes))
            clip = std::make_shared<const AudioClip>(std::move(*parsed));
        else
            Log::Warning("sound '{}' is not a PCM WAV file; it stays silent", key);
    }
    // A null result is stored too, so a missing or unreadable file is neither opened nor warned
    // about again.
    cache[*path] = clip;
    return clip;
}

std::shared_ptr<const AudioClip> AudioClip::Create(const std::string& key, float lengthSeconds, int frequency,
                                                   int channels) {
    auto clip = std::make_shared<AudioClip>();
    clip->key = key;
    clip->frequency = frequency;
    clip->channels = channels;
    clip->samples = static_cast<int>(lengthSeconds * static_cast<float>(frequency));
    clip->length = lengthSeconds;
    return clip;
}

}  // namespace engine
