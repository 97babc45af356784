// The built-in pictures and the win chime, as compiled into the program.
#include <gtest/gtest.h>

#include <QColor>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// One expected asset: its file name under the :/assets/ resource folder and the pixel size it must
// decode to.
struct PictureCase {
    const char* name;
    QSize size;
};

class BuiltInPicture : public ::testing::TestWithParam<PictureCase> {};

// Each case checks that the resource exists, that the reader reports it as JPEG, and that it
// decodes to the listed size.
TEST_P(BuiltInPicture, IsAJpegOfTheSizeTheWindowLaysOut) {
    const QString path = QStringLiteral(":/assets/") + QLatin1String(GetParam().name);
    ASSERT_TRUE(QFile::exists(path)) << path.toStdString();
    QImageReader reader(path);
    EXPECT_EQ(reader.format(), QByteArray("jpeg"));
    const QImage image = reader.read();
    ASSERT_FALSE(image.isNull()) << reader.errorString().toStdString();
    EXPECT_EQ(image.size(), GetParam().size);
}

INSTANTIATE_TEST_SUITE_P(
    Assets, BuiltInPicture,
    ::testing::Values(PictureCase{"wheel1.jpg", {914, 914}}, PictureCase{"wheel2.jpg", {914, 914}},
                      PictureCase{"wheel3.jpg", {914, 914}}, PictureCase{"wheel4.jpg", {914, 914}},
                      PictureCase{"panel_icon.jpg", {48, 45}}, PictureCase{"slot5.jpg", {500, 250}},
                      PictureCase{"slot6.jpg", {500, 250}}, PictureCase{"slot7.jpg", {500, 250}},
                      PictureCase{"slot8.jpg", {500, 250}}),
    [](const ::testing::TestParamInfo<PictureCase>& info) {
        // Test names take the file name up to its first dot, so "wheel1.jpg" becomes "wheel1",
        // because gtest names cannot contain dots.
        return QString::fromLatin1(info.param.name).section('.', 0, 0).toStdString();
    });

// Wheel pictures are shown stretched to 500 x 500; these helpers work in that space.
constexpr double kWheelScale = 914.0 / 500.0;

// Averages a square of (2·radius+1)² pixels around a point given in 500 × 500 space. For example,
// centre (185, 101.5) maps to pixel (338, 186) in the 914-pixel picture, and radius 6 averages 169
// pixels.
QColor MeanColour(const QImage& image, QPointF centre500, int radius) {
    const QPoint c = (centre500 * kWheelScale).toPoint();
    long r = 0, g = 0, b = 0, n = 0;
    for (int y = c.y() - radius; y <= c.y() + radius; ++y) {
        for (int x = c.x() - radius; x <= c.x() + radius; ++x) {
            const QRgb px = image.pixel(x, y);
            r += qRed(px);
            g += qGreen(px);
            b += qBlue(px);
            ++n;
        }
    }
    // Integer division truncates each channel's mean.
    return QColor(int(r / n), int(g / n), int(b / n));
}

// Manhattan distance over RGB: 0 for equal colours, up to 765 for black against white.
int Distance(const QColor& a, const QColor& b) {
    return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue());
}

class WheelPicture : public ::testing::TestWithParam<int> {
protected:
    // Converting to RGB32 means pixel() returns the same kind of QRgb value whatever format the
    // JPEG decoded to.
    QImage Load() const {
        QImage image(QStringLiteral(":/assets/wheel%1.jpg").arg(GetParam()));
        return image.convertToFormat(QImage::Format_RGB32);
    }
};

TEST_P(WheelPicture, HubIsLightEverywhereTheRedStartLabelCovers) {
    const QImage wheel = Load();
    ASSERT_FALSE(wheel.isNull());
    // The label's text stays within 50 of the centre; the hub is about 58.
    int darkest = 255;
    // Samples every second point of the 101 × 101 square around the centre, keeping only those
    // inside the radius-50 disc.
    for (int y = -50; y <= 50; y += 2) {
        for (int x = -50; x <= 50; x += 2) {
            if (x * x + y * y > 50 * 50) continue;
            const QPoint p = (QPointF(250 + x, 250 + y) * kWheelScale).toPoint();
            darkest = std::min(darkest, QColor(wheel.pixel(p)).lightness());
        }
    }
    // The darkest sampled point's lightness must be at least 185 on the 0–255 scale.
    EXPECT_GE(darkest, 185);
}

TEST_P(WheelPicture, NeighbouringSlotsSitOnDifferentSectors) {
    const QImage wheel = Load();
    ASSERT_FALSE(wheel.isNull());
    // Centres of the eight 106 x 65 prize slots placed on the wheel.
    const QPointF slotCentres[8] = {{185, 101.5}, {313, 87.5}, {387, 204.5}, {400, 300.5},
                              {313, 398.5}, {188, 411.5}, {113, 296.5}, {95, 204.5}};
    // Compares each slot with the next one round the wheel; the modulo wraps slot 8 back to slot
    // 1.
    for (int i = 0; i < 8; ++i) {
        const QColor here = MeanColour(wheel, slotCentres[i], 6);
        const QColor next = MeanColour(wheel, slotCentres[(i + 1) % 8], 6);
        EXPECT_GE(Distance(here, next), 40) << "slots " << i + 1 << " and " << (i + 1) % 8 + 1;
    }
}

TEST(WheelPictures, AreFourDifferentDesigns) {
    QColor samples[4];
    for (int w = 0; w < 4; ++w) {
        const QImage wheel(QStringLiteral(":/assets/wheel%1.jpg").arg(w + 1));
        ASSERT_FALSE(wheel.isNull());
        // The sector under slot 1 tells the colour schemes apart.
        samples[w] = MeanColour(wheel.convertToFormat(QImage::Format_RGB32), {185, 101.5}, 6);
        // Each wheel is compared with every earlier one, which covers all six pairs among the
        // four.
        for (int v = 0; v < w; ++v) EXPECT_GE(Distance(samples[w], samples[v]), 60) << w + 1 << " vs " << v + 1;
    }
}

INSTANTIATE_TEST_SUITE_P(Assets, WheelPicture, ::testing::Values(1, 2, 3, 4),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "wheel" + std::to_string(info.param);
                         });

// The win chime: a plain 44-byte PCM header followed by the samples.
TEST(WinChime, IsStereo16BitPcmOfTheExpectedLength) {
    QFile f(QStringLiteral(":/assets/win.wav"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray wav = f.readAll();
    // 285228 bytes is the 44-byte header plus 285184 bytes of samples.
    ASSERT_EQ(wav.size(), 285228);
    const auto u16 = [&](int at) { return qFromLittleEndian<quint16>(wav.constData() + at); };
    const auto u32 = [&](int at) { return qFromLittleEndian<quint32>(wav.constData() + at); };
    EXPECT_EQ(wav.mid(0, 4), QByteArray("RIFF"));
    // The RIFF chunk size counts everything after the chunk's first 8 bytes: 285228 − 8.
    EXPECT_EQ(u32(4), 285220u);
    EXPECT_EQ(wav.mid(8, 8), QByteArray("WAVEfmt "));
    // A format chunk of 16 bytes is the plain PCM layout, with no extension fields.
    EXPECT_EQ(u32(16), 16u);
    EXPECT_EQ(u16(20), 1);  // PCM
    EXPECT_EQ(u16(22), 2);
    EXPECT_EQ(u32(24), 44100u);
    // The byte rate is 44100 frames × 2 channels × 2 bytes; the block align of 4 checked next is
    // one stereo frame.
    EXPECT_EQ(u32(28), 44100u * 4);
    EXPECT_EQ(u16(32), 4);
    EXPECT_EQ(u16(34), 16);
    EXPECT_EQ(wav.mid(36, 4), QByteArray("data"));
    EXPECT_EQ(u32(40), 285184u);
}

TEST(WinChime, IsLoudWithoutClippingAndStartsAndEndsInSilence) {
    QFile f(QStringLiteral(":/assets/win.wav"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray wav = f.readAll();
    ASSERT_EQ(wav.size(), 44 + 285184);
    // Counts 16-bit samples with both channels interleaved, here 142592.
    const int count = (wav.size() - 44) / 2;
    const auto sample = [&](int i) { return int(qFromLittleEndian<qint16>(wav.constData() + 44 + 2 * i)); };

    int peak = 0, atFullScale = 0;
    for (int i = 0; i < count; ++i) {
        const int a = std::abs(sample(i));
        peak = std::max(peak, a);
        // abs() of −32768 is 32768, so a sample at either rail counts as full scale.
        if (a >= 32767) ++atFullScale;
    }
    // The peak is measured against full scale. A peak of 16384 gives about −6.02 dB and fails the
    // lower bound; about 29205 sits at −1 dB.
    const double peakDb = 20.0 * std::log10(peak / 32768.0);
    EXPECT_GT(peakDb, -6.0);
    EXPECT_LT(peakDb, -1.0);
    EXPECT_EQ(atFullScale, 0);

    // No click: the first and last frames are silent and the first and last
    // millisecond stay quiet (the chime fades in and out).
    const int oneMs = 2 * 44;
    // 328 is about 1% of full scale. sample(ch) reads the first frame's channels and count − 2 +
    // ch reads the last frame's.
    for (int ch = 0; ch < 2; ++ch) {
        EXPECT_LE(std::abs(sample(ch)), 328);
        EXPECT_LE(std::abs(sample(count - 2 + ch)), 328);
    }
    // oneMs is 88 samples, that is 44 stereo frames, about 1 ms at 44.1 kHz. Each of these must
    // stay within 3277, about 10% of full scale, at both ends.
    for (int i = 0; i < oneMs; ++i) {
        EXPECT_LE(std::abs(sample(i)), 3277) << "sample " << i;
        EXPECT_LE(std::abs(sample(count - 1 - i)), 3277) << "sample " << count - 1 - i;
    }
}

}  // namespace
