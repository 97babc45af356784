// The copies of pictures scaled to their boxes stay within their bound, and
// a box larger than any screen keeps none.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>

#include "gui/widgets/Widgets.h"

using namespace quillaro;

TEST(ScaledPictures, TheKeptCopiesStayWithinTheirBound) {
    QImage image(100, 100, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::red);
    for (int n = 0; n < 24; ++n) {
        (void)ScaledToBox(image, QSize(2000 + n, 2000));  // 16 MB each
        EXPECT_LE(ScaledCacheBytes(), kScaledCacheBytes) << "after " << n + 1;
    }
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
