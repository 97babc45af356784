/*
 * Checks that a byte array is a whole 16-bit PCM RIFF/WAVE file and pulls out its rate, channel
 * count and samples by walking its chunks from byte 12. DurationMs turns those samples into a play
 * time.
 */
#include "gui/host/WaveOutput.h"

#include <QtEndian>

namespace quillaro {

std::optional<WaveShape> ParseWave(const QByteArray& wav) {
    // The 12-byte header is "RIFF", a 4-byte size that is not checked, and "WAVE".
    if (wav.size() < 12 || !wav.startsWith("RIFF") || wav.mid(8, 4) != "WAVE")
        return std::nullopt;
    WaveShape shape;
    qsizetype pos = 12;
    bool haveFormat = false;
    while (pos + 8 <= wav.size()) {
        const QByteArray id = wav.mid(pos, 4);
        const quint32 size = qFromLittleEndian<quint32>(wav.constData() + pos + 4);
        const qsizetype body = pos + 8;
        // A chunk that claims more bytes than are left rejects the whole file, so a cut-off file
        // never yields samples.
        if (size > static_cast<quint32>(wav.size() - body))
            return std::nullopt;
        // Format tag 1 is PCM. The fields sit at fixed offsets: channels at 2, rate at 4, bits per
        // sample at 14.
        if (id == "fmt " && size >= 16) {
            const quint16 tag = qFromLittleEndian<quint16>(wav.constData() + body);
            const quint16 channels = qFromLittleEndian<quint16>(wav.constData() + body + 2);
            const quint32 rate = qFromLittleEndian<quint32>(wav.constData() + body + 4);
            const quint16 bits = qFromLittleEndian<quint16>(wav.constData() + body + 14);
            if (tag != 1 || bits != 16 || channels == 0 || rate == 0 || rate > 1'000'000)
                return std::nullopt;
            shape.sampleRate = static_cast<int>(rate);
            shape.channels = channels;
            haveFormat = true;
        } else if (id == "data") {
            // Samples that come before any "fmt " chunk are refused, since their layout is
            // unknown.
            if (!haveFormat)
                return std::nullopt;
            shape.samples = wav.mid(body, size);
            return shape;
        }
        // Chunk bodies are padded to an even length. A 3-byte chunk at 12 moves the walk to 12 + 8
        // + 3 + 1 = 24.
        pos = body + size + (size & 1);
    }
    return std::nullopt;
}

qint64 DurationMs(const WaveShape& wave) {
    // There are two bytes per sample per channel. At 44100 Hz stereo that is 176400 bytes a
    // second, so 352800 bytes give 2000 ms. A zero rate or channel count gives 0.
    const qint64 bytesPerSecond = qint64(wave.sampleRate) * wave.channels * 2;
    return bytesPerSecond > 0 ? wave.samples.size() * 1000 / bytesPerSecond : 0;
}

}  // namespace quillaro
