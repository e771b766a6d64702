/*
 * Decodes mono 4-bit IMA ADPCM from a RIFF WAVE file into 16-bit samples. chunksOf() splits the
 * file into bounds-checked chunks. decodeImaAdpcmWave() reads the "fmt " and "data" chunks from
 * that list, checks the format, and decodes each block independently with a fresh Channel. A
 * Channel carries the predictor and the step index from one nibble to the next.
 */
#include "ImaAdpcmWave.h"

#include "LittleEndian.h"

#include <algorithm>
#include <array>

namespace calvenne::window {

namespace {

// Indexed by the step index, which every path keeps within 0..88.
constexpr std::array<int, 89> kStepSizes = {
    7,     8,     9,     10,    11,    12,    13,    14,    16,    17,    19,   21,    23,
    25,    28,    31,    34,    37,    41,    45,    50,    55,    60,    66,   73,    80,
    88,    97,    107,   118,   130,   143,   157,   173,   190,   209,   230,  253,   279,
    307,   337,   371,   408,   449,   494,   544,   598,   658,   724,   796,  876,   963,
    1060,  1166,  1282,  1411,  1552,  1707,  1878,  2066,  2272,  2499,  2749, 3024,  3327,
    3660,  4026,  4428,  4871,  5358,  5894,  6484,  7132,  7845,  8630,  9493, 10442, 11487,
    12635, 13899, 15289, 16818, 18500, 20350, 22385, 24623, 27086, 29794, 32767};

constexpr std::array<int, 16> kIndexSteps = {-1, -1, -1, -1, 2, 4, 6, 8,
                                             -1, -1, -1, -1, 2, 4, 6, 8};

// The IMA ADPCM decoder state of one channel.
struct Channel {
    int predictor = 0;
    int index = 0;

    // Worked example: index 0 gives step 7. Nibble 5 sets bits 1 and 4, so difference is 0 + 1 + 7
    // = 8. The predictor rises by 8, and the index moves by kIndexSteps[5] = 4.
    std::int16_t decode(int nibble)
    {
        const int step = kStepSizes[std::size_t(index)];
        int difference = step >> 3;
        if (nibble & 1)
            difference += step >> 2;
        if (nibble & 2)
            difference += step >> 1;
        if (nibble & 4)
            difference += step;
        if (nibble & 8)
            difference = -difference;
        // Clamping keeps the running value within the 16-bit sample range.
        predictor = std::clamp(predictor + difference, -32768, 32767);
        index = std::clamp(index + kIndexSteps[std::size_t(nibble)], 0, 88);
        return std::int16_t(predictor);
    }
};

struct Chunk {
    QByteArray id;
    QByteArray body;
};

// The chunks of a RIFF WAVE file, in order; nothing when the header is not one.
std::optional<std::vector<Chunk>> chunksOf(const QByteArray &wave)
{
    // At least 12 bytes are needed for the "RIFF" tag, its size field and the "WAVE" tag.
    if (wave.size() < 12 || !wave.startsWith("RIFF") || wave.mid(8, 4) != "WAVE")
        return std::nullopt;
    std::vector<Chunk> chunks;
    qsizetype at = 12;
    while (wave.size() - at >= 8) {
        const quint32 size = bytes::readU32(wave, at + 4);
        // A size that runs past the file's end rejects the whole file rather than truncating the
        // chunk.
        if (size > quint64(wave.size() - at - 8))
            return std::nullopt;
        chunks.push_back({wave.mid(at, 4), wave.mid(at + 8, qsizetype(size))});
        // A 5-byte chunk advances 8 + 5 + 1 = 14 bytes.
        at += 8 + qsizetype(size) + (size & 1); // chunks are padded to an even size
    }
    return chunks;
}

} // namespace

std::optional<PcmSound> decodeImaAdpcmWave(const QByteArray &wave)
{
    const auto chunks = chunksOf(wave);
    if (!chunks)
        return std::nullopt;
    const auto find = [&](const char *id) -> const QByteArray * {
        for (const Chunk &chunk : *chunks)
            if (chunk.id == id)
                return &chunk.body;
        return nullptr;
    };
    // When an id repeats, the first chunk with it is used.
    const QByteArray *format = find("fmt ");
    const QByteArray *data = find("data");
    if (!format || !data || format->size() < 16)
        return std::nullopt;
    const quint16 formatTag = bytes::readU16(*format, 0);
    const quint16 channels = bytes::readU16(*format, 2);
    const quint32 sampleRate = bytes::readU32(*format, 4);
    const quint16 blockAlign = bytes::readU16(*format, 12);
    const quint16 bitsPerSample = bytes::readU16(*format, 14);
    // Only mono, 4-bit, tag 0x11 with a nonzero rate up to 192000 is taken. A blockAlign above 4
    // keeps each block beyond its header, so the loop always advances.
    if (formatTag != 0x11 || channels != 1 || bitsPerSample != 4 || blockAlign <= 4
        || sampleRate == 0 || sampleRate > 192000)
        return std::nullopt;

    PcmSound sound;
    sound.sampleRate = int(sampleRate);
    // Two samples per byte slightly overestimates what the data yields, so the vector does not
    // regrow.
    sound.samples.reserve(std::size_t(data->size()) * 2);
    // Each block starts afresh from its header: the first sample, the step
    // index and a reserved byte. The last block may be short.
    for (qsizetype block = 0; block + 4 <= data->size(); block += blockAlign) {
        const QByteArrayView blockBytes =
            bytes::slice(*data, block, std::min<qsizetype>(blockAlign, data->size() - block));
        Channel channel;
        channel.predictor = bytes::readI16(blockBytes, 0);
        // A step index beyond the table is clamped rather than rejected.
        channel.index = std::clamp(int(bytes::readU8(blockBytes, 2)), 0, 88);
        sound.samples.push_back(std::int16_t(channel.predictor));
        // With blockAlign 256, a block yields its header sample plus 252 bytes of two samples
        // each: 505 samples. A short last block yields fewer.
        for (qsizetype i = 4; i < blockBytes.size(); ++i) {
            const quint8 pair = bytes::readU8(blockBytes, i);
            // The low nibble is decoded before the high one.
            sound.samples.push_back(channel.decode(pair & 0x0F));
            sound.samples.push_back(channel.decode(pair >> 4));
        }
    }
    return sound;
}

} // namespace calvenne::window
