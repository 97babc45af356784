// Photos far larger than the screen: decoded scaled down on a worker thread
// while the window is already up and the wheel may roll, then shown in their
// slot and in the result; never the picture of a file replaced meanwhile,
// and nothing at all for a file that cannot be decoded even scaled down.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QImageWriter>
#include <QTest>
#include <QWindow>

#include "support/ProgramStage.h"
#include "gui/widgets/PictureBox.h"

using namespace quillaro;
using quillaro::test::HalvesJpeg;
using quillaro::test::FlatBlocksJpeg;
using quillaro::test::JpegBytes;
using quillaro::test::ProgramStage;
using quillaro::test::WithDeclaredSize;

namespace {

const QSize kSizes[] = {{9000, 8000}, {16320, 12240}};

// Units of prize 1 only, so that a stop lands there.
const QString kOnlyPrizeOne = QStringLiteral("[zbt]\r\n一=5\r\n二=0\r\n三=0\r\n四=0\r\n五=0\r\n六=0\r\n七=0\r\n八=0\r\n");

// Lets the worker's results arrive until nothing is under way any more.
void waitForDecoding() {
    QElapsedTimer waited;
    waited.start();
    while (PictureDecoding::instance().underWay() > 0 && waited.elapsed() < 30000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    ASSERT_EQ(PictureDecoding::instance().underWay(), 0) << "still decoding after 30 s";
}

// The box as it is drawn on the screen.
QImage drawn(PictureBox* box) {
    QImage image(box->size(), QImage::Format_RGB32);
    image.fill(Qt::black);
    box->render(&image);
    return image;
}

// Red on the left, blue on the right, away from the raised border.
void expectHalves(const QImage& image, const char* what) {
    SCOPED_TRACE(what);
    ASSERT_FALSE(image.isNull());
    const int y = image.height() / 2;
    const QColor left = image.pixelColor(image.width() / 4, y);
    const QColor right = image.pixelColor(image.width() * 3 / 4, y);
    EXPECT_GT(left.red(), 200);
    EXPECT_LT(left.blue(), 60);
    EXPECT_GT(right.blue(), 200);
    EXPECT_LT(right.red(), 60);
}

QString slotFile(int slot) { return QStringLiteral("奖品图片/%1.jpg").arg(slot); }

// A real double-click on the slot's picture, through the window.
void doubleClickSlot(ProgramStage& app, int slot) {
    PictureBox* box = app.controls().SlotFrames[slot - 1];
    const QPoint at = box->mapTo(&app.window(), box->rect().center());
    ASSERT_EQ(app.window().childAt(at), box);
    QTest::mouseDClick(app.window().windowHandle(), Qt::LeftButton, {}, at);
}

QByteArray progressiveJpeg() {
    QImage image(16, 16, QImage::Format_RGB32);
    image.fill(Qt::green);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setProgressiveScanWrite(true);
    EXPECT_TRUE(writer.write(image));
    return bytes;
}

}  // namespace

TEST(LargePhotos, AreShownInTheirSlotAndInTheResultOnceDecoded) {
    for (const QSize size : kSizes) {
        SCOPED_TRACE(QStringLiteral("%1 x %2").arg(size.width()).arg(size.height()).toStdString());
        ProgramStage app({.config = kOnlyPrizeOne, .pictures = true, .shown = true, .started = false});
        app.dir.writeBytes(slotFile(1), HalvesJpeg(size));
        app.start();
        // The window is up before the photo is decoded; the wheel rolls
        // through its slot meanwhile, which shows nothing yet.
        PictureBox* slot1 = app.controls().SlotFrames[0];
        ASSERT_TRUE(slot1->picture().isDecoding());
        app.pressStart();
        app.controls().stepTimer->setInterval(0);  // steps are driven here
        app.tick();
        ASSERT_EQ(app.draw().HighlightSlot, 1);
        EXPECT_TRUE(app.controls().resultPicture->picture().isDecoding());
        EXPECT_TRUE(app.controls().resultPicture->picture().image.isNull());

        waitForDecoding();
        // The result fills in where it stands; the slot, lit, is empty.
        const Picture& result = app.controls().resultPicture->picture();
        EXPECT_FALSE(result.isDecoding());
        EXPECT_EQ(result.bytes, app.dir.readBytes(slotFile(1)));
        const int height = (size.height() * Picture::kMaxDecodedSide + size.width() / 2) / size.width();
        EXPECT_EQ(result.image.size(), QSize(Picture::kMaxDecodedSide, height));
        expectHalves(drawn(app.controls().resultPicture), "result while rolling");

        // Round once more: the slot left behind shows it, and a landing on it
        // shows it in both.
        app.tick(8);
        ASSERT_EQ(app.draw().HighlightSlot, 1);
        app.tick();
        expectHalves(drawn(slot1), "slot after the highlight passed");
        app.tick(7);
        app.panel().effectsOffBox->setChecked(true);  // no fireworks wait in the test
        app.pressStop();
        app.tick();
        ASSERT_EQ(app.draw().HighlightSlot, 1);
        expectHalves(drawn(slot1), "landed slot");
        expectHalves(drawn(app.controls().resultPicture), "landed result");
    }
}

TEST(LargePhotos, AsTheBackgroundAppearOnceDecoded) {
    ProgramStage app({.shown = true, .started = false});
    app.dir.writeBytes(QStringLiteral("底图.jpg"), HalvesJpeg({16320, 12240}));
    app.start();
    EXPECT_TRUE(app.window().backgroundPicture().isDecoding());
    app.window().grab();  // the plain window meanwhile
    waitForDecoding();
    EXPECT_EQ(app.window().backgroundPicture().bytes, app.dir.readBytes(QStringLiteral("底图.jpg")));
    const QImage shown = app.window().grab().toImage();
    EXPECT_GT(shown.pixelColor(5, 1070).red(), 200);
    EXPECT_LT(shown.pixelColor(5, 1070).blue(), 60);
    EXPECT_GT(shown.pixelColor(1914, 1070).blue(), 200);
    EXPECT_LT(shown.pixelColor(1914, 1070).red(), 60);
}

TEST(LargePhotos, APictureReplacedWhileItIsDecodingShowsTheNewOne) {
    struct Case {
        const char* name;
        QByteArray replacement;
        bool chosen;  // by a double-click on the slot; else copied over the file and met by the rolling
    };
    const Case cases[] = {
        {"a small picture chosen", JpegBytes(Qt::green, {90, 60}), true},
        {"a large picture chosen", FlatBlocksJpeg({4000, 3000}, [](int, int) { return QColor(Qt::green); }), true},
        {"a large picture moved over the file",
         FlatBlocksJpeg({4000, 3000}, [](int, int) { return QColor(Qt::green); }), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProgramStage app({.pictures = true, .shown = true, .started = false});
        app.dir.writeBytes(slotFile(2), HalvesJpeg({9000, 8000}));
        app.start();
        PictureBox* slot2 = app.controls().SlotFrames[1];
        ASSERT_TRUE(slot2->picture().isDecoding());
        app.dir.writeBytes("chosen.jpg", c.replacement);
        if (c.chosen) {
            app.host.fileAnswers = {{true, app.dir.path("chosen.jpg")}};
            doubleClickSlot(app, 2);
        } else {
            ASSERT_EQ(::rename(QFile::encodeName(app.dir.path("chosen.jpg")).constData(),
                               QFile::encodeName(app.dir.path(slotFile(2))).constData()),
                      0);
            // The rolling reloads slot 2 when the highlight leaves it.
            app.pressStart();
            app.controls().stepTimer->setInterval(0);  // steps are driven here
            app.tick(3);
        }
        waitForDecoding();
        EXPECT_EQ(slot2->picture().bytes, c.replacement);
        // Kept for the next step of the rolling as well.
        EXPECT_EQ(Picture::fromFileWithoutWaiting(app.dir.path(slotFile(2))).bytes, c.replacement);
        const QImage shown = drawn(slot2);
        const QColor centre = shown.pixelColor(shown.width() / 2, shown.height() / 2);
        EXPECT_GT(centre.green(), 100);
        EXPECT_LT(centre.red(), 60);
        EXPECT_LT(centre.blue(), 60);
    }
}

// Too many pixels to walk, or a progressive photo whose coefficients alone
// are more than the allocation limit: the slot stays empty, the window
// paints and rolls, and the file is kept as it is.
TEST(LargePhotos, AFileThatCannotBeDecodedEvenScaledDownStaysEmpty) {
    struct Case {
        const char* name;
        QByteArray bytes;
    };
    const Case cases[] = {
        {"declaring 65000 x 65000 pixels", WithDeclaredSize(JpegBytes(Qt::yellow), 65000, 65000)},
        {"progressive, declaring 16320 x 12240 pixels", WithDeclaredSize(progressiveJpeg(), 16320, 12240)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_FALSE(c.bytes.isEmpty());
        ProgramStage app({.pictures = true, .shown = true, .started = false});
        app.dir.writeBytes(slotFile(3), c.bytes);
        app.start();
        waitForDecoding();
        PictureBox* slot3 = app.controls().SlotFrames[2];
        EXPECT_EQ(slot3->picture().bytes, c.bytes);
        EXPECT_TRUE(slot3->picture().image.isNull());
        app.window().grab();
        app.pressStart();
        app.controls().stepTimer->setInterval(0);  // steps are driven here
        app.tick(3);
        EXPECT_TRUE(app.controls().resultPicture->picture().image.isNull());
        app.window().grab();
        EXPECT_EQ(app.dir.readBytes(slotFile(3)), c.bytes);
    }
}
