// Photos far larger than any screen are decoded scaled down; a file whose
// decoding would walk billions of pixels or hold hundreds of megabytes is
// left empty without being decoded. (Here as the core reads them, waiting;
// the window's decoding on the worker is tested with the widgets.)
#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <QList>
#include <QPainter>
#include <QStringList>
#include <optional>

#include "core/picture/Picture.h"
#include "support/PictureBytes.h"
#include "support/TempEventFolder.h"

using namespace quillaro;
using quillaro::test::TempEventFolder;

namespace {

// Red on the left, blue on the right, so a picture shown sideways or cut
// shows as such.
QByteArray halvesJpeg(QSize size, bool progressive) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::blue);
    QPainter(&image).fillRect(0, 0, size.width() / 2, size.height(), Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(30);
    writer.setProgressiveScanWrite(progressive);
    EXPECT_TRUE(writer.write(image)) << qPrintable(writer.errorString());
    return bytes;
}

// Where the frame header (baseline or progressive) starts, walking the
// segments.
qsizetype frameAt(const QByteArray& jpeg) {
    qsizetype pos = 2;
    while (pos + 4 <= jpeg.size()) {
        const uchar marker = uchar(jpeg[pos + 1]);
        if (marker == 0xC0 || marker == 0xC2)
            return pos;
        pos += 2 + (uchar(jpeg[pos + 2]) << 8 | uchar(jpeg[pos + 3]));
    }
    ADD_FAILURE() << "no frame header";
    return 0;
}

// A small JPEG made to declare another size (and, if given, another
// sampling of its first component): a few hundred bytes that the decoder
// would take for a picture of that size.
QByteArray declaring(QByteArray jpeg, QSize size, std::optional<uchar> lumaSampling = {}) {
    const qsizetype frame = frameAt(jpeg);
    jpeg[frame + 5] = char(size.height() >> 8);
    jpeg[frame + 6] = char(size.height() & 0xFF);
    jpeg[frame + 7] = char(size.width() >> 8);
    jpeg[frame + 8] = char(size.width() & 0xFF);
    if (lumaSampling)
        jpeg[frame + 11] = char(*lumaSampling);
    return jpeg;
}

Picture shownFromFile(const TempEventFolder& dir, const QByteArray& bytes) {
    const QString path = dir.path("1.jpg");
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    EXPECT_EQ(file.write(bytes), bytes.size());
    file.close();
    return Picture::fromFile(path);
}

}  // namespace

TEST(LargePictures, PhotosOfTensOfMegapixelsAreDecodedScaledDown) {
    struct Case {
        const char* name;
        QByteArray bytes;
    };
    // The progressive one's coefficients (216 MB) fit the allocation limit.
    const Case cases[] = {{"9000 x 8000", test::HalvesJpeg(QSize(9000, 8000))},
                          {"9000 x 8000, progressive", halvesJpeg(QSize(9000, 8000), true)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempEventFolder dir;
        const Picture picture = shownFromFile(dir, c.bytes);
        ASSERT_FALSE(picture.image.isNull());
        EXPECT_EQ(picture.image.size(), QSize(Picture::kMaxDecodedSide, 1422));
        const QColor left = picture.image.pixelColor(400, 711);
        const QColor right = picture.image.pixelColor(1200, 711);
        EXPECT_GT(left.red(), 200);
        EXPECT_LT(left.blue(), 60);
        EXPECT_GT(right.blue(), 200);
        EXPECT_LT(right.red(), 60);
    }
}

TEST(LargePictures, TinyFilesDeclaringHugePicturesStayEmpty) {
    const QByteArray baseline = halvesJpeg(QSize(16, 16), false);
    const QByteArray progressive = halvesJpeg(QSize(16, 16), true);
    // Bytes the decoder skips, between two segments: the header is still
    // read as the decoder reads it.
    QByteArray strayBytes = declaring(progressive, QSize(16320, 12240));
    strayBytes.insert(frameAt(strayBytes), QByteArray("\x12\x34\x56", 3));
    struct Case {
        const char* name;
        QByteArray bytes;
    };
    const Case cases[] = {
        {"65535 x 65535", declaring(baseline, QSize(65535, 65535))},
        // The most a JPEG may declare: walked row by row, over a second.
        {"65500 x 65500", declaring(baseline, QSize(65500, 65500))},
        // A progressive picture's coefficients are held whole: 600 MB.
        {"progressive, 16320 x 12240", declaring(progressive, QSize(16320, 12240))},
        {"progressive, 16320 x 12240, stray bytes before its frame", strayBytes},
        // Full colour resolution: 432 MB, where the same size shown above
        // with its colour halved takes 216 MB.
        {"progressive, 9000 x 8000, full colour resolution", declaring(progressive, QSize(9000, 8000), 0x11)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_LT(c.bytes.size(), 1024);
        TempEventFolder dir;
        const Picture picture = shownFromFile(dir, c.bytes);
        EXPECT_FALSE(picture.isEmpty());  // read, kept as the file is
        EXPECT_TRUE(picture.image.isNull());
    }
}

TEST(LargePictures, ThePicturesOnTheScreenAtOnceAreNeverDecodedAgainWhateverTheirSize) {
    // Nine files (eight prizes and the background) of a ninth of the bound
    // and more each: a small picture followed by bytes a decoder ignores,
    // standing for 200 MP photos of 30-40 MB.
    TempEventFolder dir;
    QByteArray bytes = halvesJpeg(QSize(16, 16), false);
    bytes.append(QByteArray(Picture::kCacheBytes / 8, '\0'));
    QStringList paths;
    QList<qint64> decoded;
    for (int n = 0; n < Picture::kAlwaysKept; ++n) {
        paths.append(dir.path(QStringLiteral("%1.jpg").arg(n)));
        bytes[bytes.size() - 1] = char(n);
        QFile file(paths.last());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(bytes), bytes.size());
        file.close();
        const Picture picture = Picture::fromFile(paths.last());
        ASSERT_FALSE(picture.image.isNull());
        decoded.append(picture.image.cacheKey());
    }
    ASSERT_GT(Picture::cachedBytes(), Picture::kCacheBytes);
    // Round and round, as the rolling fetches them.
    for (int lap = 0; lap < 2; ++lap)
        for (int n = 0; n < Picture::kAlwaysKept; ++n)
            EXPECT_EQ(Picture::fromFile(paths[n]).image.cacheKey(), decoded[n]) << "lap " << lap << ", file " << n;
}
