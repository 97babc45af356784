// The copies of pictures scaled to their boxes stay within their bound, are
// kept at the screen's pixels, and a box larger than any screen keeps none.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>

#include "gui/widgets/PictureBox.h"
#include "gui/widgets/ScaledPictures.h"

using namespace quillaro;

TEST(ScaledPictures, TheKeptCopiesStayWithinTheirBound) {
    QImage image(100, 100, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::red);
    for (int n = 0; n < 24; ++n) {
        (void)ScaledToBox(image, QSize(2000 + n, 2000));  // 16 MB each
        EXPECT_LE(ScaledCacheBytes(), kScaledCacheBytes) << "after " << n + 1;
    }
}

TEST(ScaledPictures, OnADenseScreenTheKeptCopyIsReadyToDrawAsItIs) {
    // A wheel picture on a 4K wall: two device pixels a unit. Each paint
    // gets the very pixels kept the first time, already at that ratio; a
    // copy made per paint (4 MB for this wheel) costs more than the step.
    QImage wheel(500, 500, QImage::Format_ARGB32_Premultiplied);
    wheel.fill(Qt::yellow);
    const QImage first = ScaledToBox(wheel, QSize(500, 500), 2.0);
    const QImage again = ScaledToBox(wheel, QSize(500, 500), 2.0);
    EXPECT_EQ(first.size(), QSize(1000, 1000));
    EXPECT_DOUBLE_EQ(first.devicePixelRatio(), 2.0);
    EXPECT_EQ(first.constBits(), again.constBits());
    // The same box on a plain screen is a copy of its own.
    const QImage plain = ScaledToBox(wheel, QSize(500, 500));
    EXPECT_EQ(plain.size(), QSize(500, 500));
    EXPECT_DOUBLE_EQ(plain.devicePixelRatio(), 1.0);
}

TEST(ScaledPictures, ABoxLargerThanAScreenIsDrawnWithoutAKeptCopy) {
    QImage source(200, 160, QImage::Format_RGB32);
    source.fill(Qt::green);
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    source.save(&buffer, "JPG");
    PictureBox box;
    box.resize(4096, 4096);
    box.setPicture(Picture::fromBytes(jpeg));
    const qint64 before = ScaledCacheBytes();
    QImage shown(400, 300, QImage::Format_RGB32);
    shown.fill(Qt::black);
    box.render(&shown);
    EXPECT_EQ(ScaledCacheBytes(), before);
    EXPECT_GT(shown.pixelColor(200, 150).green(), 200);
}
