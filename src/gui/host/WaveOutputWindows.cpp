#include "gui/host/WaveOutput.h"

// clang-format off
#include <windows.h>
#include <mmsystem.h>
// clang-format on

namespace quillaro {

// PlaySoundW plays from memory that must stay as it is while it plays.
struct WaveOutput::Impl {
    QByteArray playing;
    bool failed = false;
};

WaveOutput::WaveOutput() : d_(std::make_unique<Impl>()) {}

WaveOutput::~WaveOutput() { stop(); }

bool WaveOutput::play(const QByteArray& wav) {
    if (!ParseWave(wav) || !hasDevice())
        return false;
    stop();  // before the bytes it plays from are let go
    d_->playing = wav;
    d_->failed = !PlaySoundW(reinterpret_cast<LPCWSTR>(d_->playing.constData()), nullptr,
                             SND_MEMORY | SND_ASYNC | SND_NODEFAULT);
    return !d_->failed;
}

void WaveOutput::stop() {
    // Returns once the sound has stopped.
    PlaySoundW(nullptr, nullptr, 0);
    d_->playing.clear();
}

bool WaveOutput::failed() const { return d_->failed; }

bool WaveOutput::hasDevice() const { return waveOutGetNumDevs() > 0; }

QString WaveOutput::deviceName() const {
    WAVEOUTCAPSW caps{};
    if (!hasDevice() || waveOutGetDevCapsW(WAVE_MAPPER, &caps, sizeof caps) != MMSYSERR_NOERROR)
        return QString();
    return QString::fromWCharArray(caps.szPname);
}

}  // namespace quillaro
