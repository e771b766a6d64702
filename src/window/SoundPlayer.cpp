#include "SoundPlayer.h"

#include "HeldMessages.h"
#include "ImaAdpcmWave.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QMediaDevices>

#include <cstdio>

namespace calvenne::window {

SoundPlayer::SoundPlayer() = default;

SoundPlayer::~SoundPlayer()
{
    if (m_sink)
        m_sink->stop();
}

void SoundPlayer::play(const QByteArray &wave)
{
    const auto sound = decodeImaAdpcmWave(wave);
    if (!sound)
        return;
    // Without a sound server or device Qt's audio back ends say so in lines
    // of their own (PulseAudio's, ALSA's); the window says it once, in its.
    HeldMessages qtWords;
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull()) {
        std::fputs("calvenne: no sound device; the window starts without its sound\n", stderr);
        return;
    }
    qtWords.release();
    QAudioFormat format;
    format.setSampleRate(sound->sampleRate);
    format.setChannelCount(1);
    format.setSampleFormat(QAudioFormat::Int16);
    if (!device.isFormatSupported(format))
        return;

    if (m_sink)
        m_sink->stop();
    m_buffer.close();
    m_pcm = QByteArray(reinterpret_cast<const char *>(sound->samples.data()),
                       qsizetype(sound->samples.size() * sizeof(std::int16_t)));
    m_buffer.setData(m_pcm);
    m_buffer.open(QIODevice::ReadOnly);
    m_sink = std::make_unique<QAudioSink>(device, format);
    m_sink->start(&m_buffer);
}

} // namespace calvenne::window
