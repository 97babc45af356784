/*
 * Plays a parsed wave through Qt Multimedia on the default output. Each play builds a new sink and
 * buffer under the Impl's owner object. The sink reads the buffer until it is stopped or replaced,
 * and failed() reads the newest sink's error state.
 */
#include "gui/host/WaveOutput.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QBuffer>
#include <QMediaDevices>
#include <QPointer>

namespace quillaro {

struct WaveOutput::Impl {
    // Parenting both the sink and the buffer to this object lets them go when the WaveOutput is
    // destroyed.
    QObject owner;  // of the sink and its samples
    // A QPointer becomes null once the sink it names is deleted, so the checks below see a sink
    // that has already gone.
    QPointer<QAudioSink> sink;
    QBuffer* buffer = nullptr;
};

WaveOutput::WaveOutput() : d_(std::make_unique<Impl>()) {}

WaveOutput::~WaveOutput() = default;

bool WaveOutput::play(const QByteArray& wav) {
    const std::optional<WaveShape> wave = ParseWave(wav);
    if (!wave)
        return false;
    // The format is built from the file's own fields, so the device is asked about exactly the
    // layout of these samples.
    QAudioFormat format;
    format.setSampleRate(wave->sampleRate);
    format.setChannelCount(wave->channels);
    format.setSampleFormat(QAudioFormat::Int16);
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull() || !device.isFormatSupported(format))
        return false;
    // The sound still playing is stopped before the buffer it reads is deleted and replaced.
    if (d_->sink) {
        d_->sink->stop();
        d_->sink->deleteLater();
    }
    delete d_->buffer;
    d_->buffer = new QBuffer(&d_->owner);
    d_->buffer->setData(wave->samples);
    d_->buffer->open(QIODevice::ReadOnly);
    d_->sink = new QAudioSink(device, format, &d_->owner);
    d_->sink->start(d_->buffer);
    // A sink that reports an error right after start makes play return false.
    return !failed();
}

void WaveOutput::stop() {
    if (d_->sink)
        d_->sink->stop();
}

bool WaveOutput::failed() const { return d_->sink && d_->sink->error() != QAudio::NoError; }

bool WaveOutput::hasDevice() const { return !QMediaDevices::defaultAudioOutput().isNull(); }

QString WaveOutput::deviceName() const {
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    return device.isNull() ? QString() : device.description();
}

}  // namespace quillaro
