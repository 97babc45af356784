// Replacing a prize picture by double-clicking its slot on the wheel.
#include <gtest/gtest.h>

#include <QTest>
#include <QWindow>

#include "support/ProgramStage.h"
#include "gui/widgets/PictureBox.h"

using namespace quillaro;
using quillaro::test::JpegBytes;
using quillaro::test::ProgramStage;
using quillaro::test::WithDeclaredSize;

namespace {

// A real double-click on the slot's picture, through the window.
void doubleClickSlot(ProgramStage& app, int slot) {
    // SlotFrames is indexed from 0, slots are numbered from 1.
    PictureBox* box = app.controls().SlotFrames[slot - 1];
    // The box's centre is mapped to window coordinates because the click is sent to the window's
    // native handle.
    const QPoint at = box->mapTo(&app.window(), box->rect().center());
    // Checks that no other widget covers the box at that point, so the double-click reaches this
    // box.
    ASSERT_EQ(app.window().childAt(at), box);
    QTest::mouseDClick(app.window().windowHandle(), Qt::LeftButton, {}, at);
}

// Slot n always keeps its picture as 奖品图片/n.jpg, whatever the chosen file's format.
QString slotFile(int slot) { return QStringLiteral("奖品图片/%1.jpg").arg(slot); }

}  // namespace

TEST(PrizePictures, ADoubleClickedSlotTakesTheChosenPicture) {
    // The last and the first slot, each on a fresh stage.
    for (int slot : {8, 1}) {
        SCOPED_TRACE(slot);
        ProgramStage app({.pictures = true, .shown = true});
        const QByteArray chosen = JpegBytes(Qt::cyan, {120, 80});
        app.dir.writeBytes("chosen/prize.jpg", chosen);
        // SavedPicture is filled before the choice so the check below shows that the double-click
        // empties it.
        app.draw().SavedPicture = Picture::fromBytes(app.prizePicture(1));

        app.host.fileAnswers = {{true, app.dir.path("chosen/prize.jpg")}};
        doubleClickSlot(app, slot);
        // One file dialog, offering JPEG and PNG.
        ASSERT_EQ(app.host.fileFilters, QStringList{"图形文件|*.jpg;*.jpeg;*.png"});
        EXPECT_TRUE(app.draw().SavedPicture.isEmpty());
        EXPECT_EQ(app.dir.readBytes(slotFile(slot)), chosen);
        EXPECT_EQ(app.controls().SlotFrames[slot - 1]->picture().bytes, chosen);
        EXPECT_EQ(app.controls().SlotFrames[slot - 1]->picture().image.size(), QSize(120, 80));
        // Every other slot keeps both its file and the picture it shows.
        for (int other = 1; other <= 8; ++other) {
            if (other == slot)
                continue;
            EXPECT_EQ(app.dir.readBytes(slotFile(other)), app.prizePicture(other)) << other;
            EXPECT_EQ(app.controls().SlotFrames[other - 1]->picture().bytes, app.prizePicture(other)) << other;
        }

        // restart reloads from disk, so the chosen picture must have been written to the slot's
        // file.
        app.restart();
        EXPECT_EQ(app.controls().SlotFrames[slot - 1]->picture().bytes, chosen);
    }
}

TEST(PrizePictures, CancelOnlyEmptiesTheSavedPicture) {
    ProgramStage app({.pictures = true, .shown = true});
    app.draw().SavedPicture = Picture::fromBytes(app.prizePicture(3));
    doubleClickSlot(app, 3);  // no answer queued: Cancel
    // The dialog was opened once; Cancel empties SavedPicture but leaves the file and the shown
    // picture.
    EXPECT_EQ(app.host.fileFilters.size(), 1);
    EXPECT_TRUE(app.draw().SavedPicture.isEmpty());
    EXPECT_EQ(app.dir.readBytes(slotFile(3)), app.prizePicture(3));
    EXPECT_EQ(app.controls().SlotFrames[2]->picture().bytes, app.prizePicture(3));
}

TEST(PrizePictures, TheSlotsOwnFileKeepsItsPicture) {
    ProgramStage app({.pictures = true, .shown = true});
    // Choosing the slot's own file makes source and target the same; the file must keep its bytes
    // and still decode.
    app.host.fileAnswers = {{true, app.dir.path(slotFile(5))}};
    doubleClickSlot(app, 5);
    EXPECT_EQ(app.dir.readBytes(slotFile(5)), app.prizePicture(5));
    EXPECT_EQ(app.controls().SlotFrames[4]->picture().bytes, app.prizePicture(5));
    EXPECT_FALSE(app.controls().SlotFrames[4]->picture().image.isNull());
}

// A copy that fails keeps the old file, and the slot shows it.
TEST(PrizePictures, AFailedCopyKeepsTheOldPicture) {
    ProgramStage app({.pictures = true, .shown = true});
    // A directory named folder.jpg cannot be copied as a file, and moved-away.jpg is never
    // written, so both choices fail.
    QDir().mkdir(app.dir.path("folder.jpg"));
    app.host.fileAnswers = {{true, app.dir.path("moved-away.jpg")}, {true, app.dir.path("folder.jpg")}};
    doubleClickSlot(app, 6);
    doubleClickSlot(app, 6);
    EXPECT_EQ(app.host.fileFilters.size(), 2);
    EXPECT_EQ(app.dir.readBytes(slotFile(6)), app.prizePicture(6));
    EXPECT_EQ(app.controls().SlotFrames[5]->picture().bytes, app.prizePicture(6));
    // Still eight files: the failed copies left no extra file behind.
    EXPECT_EQ(QDir(app.dir.path("奖品图片")).entryList(QDir::Files).size(), 8);
}

TEST(PrizePictures, AnUndecodablePictureIsCopiedButShowsNothing) {
    const QByteArray jpeg = JpegBytes(Qt::magenta);
    // Bytes that are no JPEG at all, and a JPEG with its declared size set to 65000 by 65000; both
    // are copied byte for byte yet decode to a null image.
    for (const QByteArray& bad : {QByteArray("GIF89a not a jpeg at all"), WithDeclaredSize(jpeg, 65000, 65000)}) {
        ProgramStage app({.pictures = true, .shown = true});
        app.dir.writeBytes("bad.jpg", bad);
        app.host.fileAnswers = {{true, app.dir.path("bad.jpg")}};
        doubleClickSlot(app, 2);
        EXPECT_EQ(app.dir.readBytes(slotFile(2)), bad);
        EXPECT_TRUE(app.controls().SlotFrames[1]->picture().image.isNull());
        // grab forces a paint with a null image in the slot.
        app.window().grab();  // paints without it
    }
}

// The folder was removed while the program ran: the choice still lands.
TEST(PrizePictures, AMissingPictureFolderIsMadeAgain) {
    // No pictures option here; the folder is removed after the stage has started.
    ProgramStage app({.shown = true});
    QDir(app.dir.path("奖品图片")).removeRecursively();
    const QByteArray chosen = JpegBytes(Qt::darkGreen);
    app.dir.writeBytes("x.jpg", chosen);
    app.host.fileAnswers = {{true, app.dir.path("x.jpg")}};
    doubleClickSlot(app, 4);
    EXPECT_EQ(app.dir.readBytes(slotFile(4)), chosen);
    EXPECT_EQ(app.controls().SlotFrames[3]->picture().bytes, chosen);
}

// JPEG under either extension and PNG are offered wherever a picture is
// chosen; the copy keeps the fixed .jpg name and shows what it holds.
TEST(PictureChoices, PngAndJpegFilesAreTakenUnderTheFixedName) {
    // Each target says how its picture is chosen, which fixed file it lands in and how to read
    // back what is shown.
    struct Target {
        const char* name;
        QString stored;
        void (*choose)(ProgramStage&);
        Picture (*shown)(ProgramStage&);
    };
    const Target targets[] = {
        {"slot 3", slotFile(3), [](ProgramStage& a) { doubleClickSlot(a, 3); },
         [](ProgramStage& a) { return a.controls().SlotFrames[2]->picture(); }},
        {"background", QStringLiteral("底图.jpg"), [](ProgramStage& a) { a.choose(QStringLiteral("更换背景图")); },
         [](ProgramStage& a) { return a.window().backgroundPicture(); }},
    };
    // The same 90 × 60 image is encoded once as PNG and once as JPEG.
    QImage image(90, 60, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    for (const char* format : {"png", "jpeg"}) {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        ASSERT_TRUE(image.save(&buffer, format));
        for (const Target& t : targets) {
            SCOPED_TRACE(std::string(t.name) + " " + format);
            ProgramStage app({.shown = true});
            // The chosen file keeps its own extension, while the stored copy keeps the target's
            // fixed name.
            const QString chosen = QStringLiteral("chosen/photo.%1").arg(QString::fromLatin1(format));
            app.dir.writeBytes(chosen, bytes);
            app.host.fileAnswers = {{true, app.dir.path(chosen)}};
            t.choose(app);
            ASSERT_EQ(app.host.fileFilters, QStringList{"图形文件|*.jpg;*.jpeg;*.png"});
            EXPECT_EQ(app.dir.readBytes(t.stored), bytes);
            EXPECT_EQ(t.shown(app).image.size(), QSize(90, 60));
            // After a restart only the bytes are compared, since the picture is reloaded from the
            // stored file.
            app.restart();
            EXPECT_EQ(t.shown(app).bytes, bytes);
        }
    }
}
