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

namespace {

QByteArray PngBytesOf(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// A portrait photo: red, with a green band across its top and bottom fifth.
QImage Portrait() {
    QImage photo(300, 400, QImage::Format_RGB32);
    photo.fill(Qt::red);
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 300; ++x) {
            photo.setPixelColor(x, y, Qt::green);
            photo.setPixelColor(x, 399 - y, Qt::green);
        }
    return photo;
}

// Where in a picture the colour is, as a bounding box; empty when nowhere.
QRect Where(const QImage& image, QColor colour) {
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.alpha() > 200 && qAbs(c.red() - colour.red()) < 60 && qAbs(c.green() - colour.green()) < 60 &&
                qAbs(c.blue() - colour.blue()) < 60)
                box |= QRect(x, y, 1, 1);
        }
    return box;
}

}  // namespace

// A 3:4 photo in a 2:1 box, by each fit: stretched over it; whole, centred,
// its proportions kept, the sides left clear; filling it, cut top and bottom.
TEST(ScaledPictures, APictureFillsItsBoxAsItsFitSays) {
    struct Case {
        const char* name;
        PictureFit fit;
        QRect picture;     // where the photo lies in the 200 x 100 box
        bool greenShown;   // the bands at top and bottom
    };
    const Case cases[] = {
        {"拉伸", PictureFit::Stretch, {0, 0, 200, 100}, true},
        {"保持", PictureFit::Keep, {63, 0, 75, 100}, true},
        {"裁切", PictureFit::Crop, {0, 0, 200, 100}, false},
    };
    const QImage photo = Portrait();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PictureBox box;
        box.resize(200, 100);
        box.setFit(c.fit);
        box.setPicture(Picture::fromBytes(PngBytesOf(photo)));
        const QImage shown = box.grab().toImage();
        const QRect red = Where(shown, Qt::red);
        const QRect green = Where(shown, Qt::green);
        EXPECT_NEAR(red.united(green).left(), c.picture.left(), 1);
        EXPECT_NEAR(red.united(green).width(), c.picture.width(), 2);
        EXPECT_NEAR(red.united(green).height(), c.picture.height(), 1);
        EXPECT_EQ(!green.isEmpty(), c.greenShown);
        if (c.fit == PictureFit::Keep) {
            EXPECT_NEAR(double(red.united(green).width()) / red.united(green).height(), 0.75, 0.03);
        }
    }
}
