#pragma once
// Short sounds (the win chime, the sound check's) played from their bytes on
// the system's default output. One file per system: WaveOutputQt.cpp (Qt
// Multimedia, Linux) and WaveOutputWindows.cpp (PlaySoundW).
#include <QByteArray>
#include <QString>
#include <memory>
#include <optional>

namespace quillaro {

// The samples of a 16-bit PCM RIFF/WAVE file and how they are laid out.
struct WaveShape {
    int sampleRate = 0;
    int channels = 0;
    QByteArray samples;
};

// nullopt for anything but a whole 16-bit PCM wave.
std::optional<WaveShape> ParseWave(const QByteArray& wav);
// How long the samples play, in milliseconds.
qint64 DurationMs(const WaveShape& wave);

class WaveOutput {
public:
    WaveOutput();
    ~WaveOutput();
    WaveOutput(const WaveOutput&) = delete;
    WaveOutput& operator=(const WaveOutput&) = delete;

    // Starts wav, cutting off one still playing; false when there is no
    // output, the output refuses its format, or it is not a 16-bit PCM wave.
    bool play(const QByteArray& wav);
    void stop();
    // Whether the sound started last has failed since it started.
    bool failed() const;
    // Whether the machine has an output at all, and its name.
    bool hasDevice() const;
    QString deviceName() const;

private:
    struct Impl;
    std::unique_ptr<Impl> d_;
};

}  // namespace quillaro
