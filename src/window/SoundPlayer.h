#pragma once

#include <QBuffer>
#include <QByteArray>

#include <memory>

class QAudioSink;

namespace calvenne::window {

// Plays the start-up WAVE in the background. The decoded samples stay held
// here for as long as they play. A machine without an audio output, or a
// sound that cannot be decoded, plays nothing.
class SoundPlayer {
public:
    SoundPlayer();
    ~SoundPlayer();
    void play(const QByteArray &wave);

private:
    QByteArray m_pcm;
    QBuffer m_buffer;
    std::unique_ptr<QAudioSink> m_sink;
};

} // namespace calvenne::window
