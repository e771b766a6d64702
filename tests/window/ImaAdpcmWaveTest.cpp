/*
 * Tests decodeImaAdpcmWave on RIFF/WAVE files built in memory by wave() from WaveParts. Decoded
 * samples are checked against hand-traced IMA ADPCM steps. Parameterised cases, each changing one
 * field of a valid file, check that unsupported formats or truncated data give no result.
 */
#include "ImaAdpcmWave.h"

#include <QtEndian>

#include <gtest/gtest.h>

using namespace calvenne;
using namespace calvenne::window;

namespace {

QByteArray le16(int value)
{
    QByteArray bytes(2, '\0');
    qToLittleEndian<quint16>(quint16(value), bytes.data());
    return bytes;
}

QByteArray le32(quint32 value)
{
    QByteArray bytes(4, '\0');
    qToLittleEndian<quint32>(value, bytes.data());
    return bytes;
}

struct WaveParts {
    int formatTag = 0x11;
    int channels = 1;
    int bitsPerSample = 4;
    int blockAlign = 8;
    QByteArray data;
    int dataSizeExtra = 0; // claims more data than there is
};

QByteArray wave(const WaveParts &p)
{
    // Writes a fmt chunk with rate 22050, byte rate 11025 and a 2-byte extension holding samples
    // per block, (blockAlign − 4) × 2 + 1. That is two nibbles per data byte plus the header's
    // sample; blockAlign 6 gives 5.
    const QByteArray format = le16(p.formatTag) + le16(p.channels) + le32(22050) + le32(11025)
                              + le16(p.blockAlign) + le16(p.bitsPerSample) + le16(2)
                              + le16((p.blockAlign - 4) * 2 + 1);
    const QByteArray body = "WAVE" + QByteArray("fmt ") + le32(quint32(format.size())) + format
                            + "data" + le32(quint32(p.data.size() + p.dataSizeExtra)) + p.data;
    return "RIFF" + le32(quint32(body.size())) + body;
}

// Header: first sample 0, step index 0; then the nibbles 7, 0, 8, 0.
const QByteArray kOneBlock = QByteArray::fromHex("00000000"
                                                 "0708");

TEST(ImaAdpcmWave, DecodesABlockNibbleByNibble)
{
    WaveParts parts;
    // blockAlign 6 is the 4-byte header plus the two data bytes. Nibbles are read low first, so 07
    // gives 7 then 0, and 08 gives 8 then 0.
    parts.blockAlign = 6;
    parts.data = kOneBlock;
    const auto sound = decodeImaAdpcmWave(wave(parts));
    ASSERT_TRUE(sound);
    EXPECT_EQ(sound->sampleRate, 22050);
    // 7 at step 7: +11 (index to 8); 0 at step 16: +2 (index 7);
    // 8 at step 14: -1 (index 6); 0 at step 13: +1.
    EXPECT_EQ(sound->samples, (std::vector<std::int16_t>{0, 11, 13, 12, 13}));
}

TEST(ImaAdpcmWave, EachBlockStartsFromItsOwnHeaderAndTheLastMayBeShort)
{
    WaveParts parts;
    parts.blockAlign = 6;
    // A second block starting at 1000 with a large step index, cut after one byte.
    parts.data = kOneBlock
                 + QByteArray::fromHex("e8035800"
                                       "08");
    const auto sound = decodeImaAdpcmWave(wave(parts));
    ASSERT_TRUE(sound);
    ASSERT_EQ(sound->samples.size(), 8u);
    EXPECT_EQ(sound->samples[5], 1000);
    // Nibble 8 has the sign bit set and magnitude 0, so the difference is step >> 3 subtracted;
    // the step at index 88 is 32767.
    EXPECT_EQ(sound->samples[6], 1000 - 32767 / 8);             // nibble 8 at index 88
    EXPECT_EQ(sound->samples[7], 1000 - 32767 / 8 + 29794 / 8); // nibble 0 at index 87
}

struct Damage {
    const char *name;
    WaveParts parts;
};

class RefusedWave : public ::testing::TestWithParam<Damage> {};

TEST_P(RefusedWave, GivesNothing)
{
    EXPECT_FALSE(decodeImaAdpcmWave(wave(GetParam().parts)));
}

// Starts from a valid one-block file and applies a single change, so each refused case differs
// from a good file in one field.
WaveParts with(auto change)
{
    WaveParts parts;
    parts.data = kOneBlock;
    change(parts);
    return parts;
}

INSTANTIATE_TEST_SUITE_P(
    Window, RefusedWave,
    ::testing::Values(Damage{"Pcm", with([](WaveParts &p) { p.formatTag = 1; })},
                      Damage{"Stereo", with([](WaveParts &p) { p.channels = 2; })},
                      Damage{"ThreeBits", with([](WaveParts &p) { p.bitsPerSample = 3; })},
                      Damage{"BlockOfHeaderOnly", with([](WaveParts &p) { p.blockAlign = 4; })},
                      Damage{"DataPastTheEnd", with([](WaveParts &p) { p.dataSizeExtra = 100; })}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(ImaAdpcmWave, RefusesWhatIsNoWaveFile)
{
    // An empty buffer, a RIFF of another form type, and a WAVE with no chunks are all refused.
    EXPECT_FALSE(decodeImaAdpcmWave(QByteArray()));
    EXPECT_FALSE(decodeImaAdpcmWave("RIFF\x04\0\0\0AVI "));
    EXPECT_FALSE(decodeImaAdpcmWave(QByteArray("RIFF\x04\0\0\0WAVE", 12)));
}

} // namespace
