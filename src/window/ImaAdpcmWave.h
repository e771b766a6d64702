#pragma once

#include <QByteArray>

#include <cstdint>
#include <optional>
#include <vector>

namespace calvenne::window {

// A sound as 16-bit samples.
struct PcmSound {
    int sampleRate = 0;
    std::vector<std::int16_t> samples; // mono
};

// Decodes a RIFF WAVE file holding mono IMA ADPCM (format 0x11, 4 bits a
// sample). Nothing for anything else or a damaged file: every size is checked
// against the bytes that are there before it is used.
std::optional<PcmSound> decodeImaAdpcmWave(const QByteArray &wave);

} // namespace calvenne::window
