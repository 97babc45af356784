// Replacing a prize picture by double-clicking its slot on the wheel.
#include <gtest/gtest.h>

#include <QTest>
#include <QWindow>

#include "gui/RunningApp.h"
#include "gui/widgets/Widgets.h"

using namespace quillaro;
using quillaro::test::JpegBytes;
using quillaro::test::RunningApp;
using quillaro::test::TempProgramDir;
using quillaro::test::WithDeclaredSize;

namespace {

// A real double-click on the slot's picture, through the window.
void doubleClickSlot(RunningApp& app, int slot) {
    PictureBox* box = app.controls().SlotFrames[slot - 1];
    const QPoint at = box->mapTo(&app.window(), box->rect().center());
    ASSERT_EQ(app.window().childAt(at), box);
    QTest::mouseDClick(app.window().windowHandle(), Qt::LeftButton, {}, at);
}

QString slotFile(int slot) { return QStringLiteral("奖品图片/%1.jpg").arg(slot); }

// Every slot starts with a picture of its own.
QList<QByteArray> seedSlots(const TempProgramDir& dir) {
    QList<QByteArray> pictures;
    for (int slot = 1; slot <= 8; ++slot) {
        pictures.append(JpegBytes(QColor(slot * 30, 0, 0)));
        dir.writeBytes(slotFile(slot), pictures.last());
    }
    return pictures;
}

}  // namespace

TEST(PrizePictures, ADoubleClickedSlotTakesTheChosenPicture) {
    for (int slot : {8, 1}) {
        SCOPED_TRACE(slot);
        TempProgramDir dir;
        const QList<QByteArray> before = seedSlots(dir);
        const QByteArray chosen = JpegBytes(Qt::cyan, {120, 80});
        dir.writeBytes("chosen/prize.jpg", chosen);
        RunningApp app(dir);
        app.context().draw.SavedPicture = Picture::fromBytes(before[0]);

        app.host.fileAnswers = {{true, dir.path("chosen/prize.jpg")}};
        doubleClickSlot(app, slot);
        ASSERT_EQ(app.host.fileFilters, QStringList{"图形文件|*.jpg;*.jpeg;*.png"});
        EXPECT_TRUE(app.context().draw.SavedPicture.isEmpty());
        EXPECT_EQ(dir.readBytes(slotFile(slot)), chosen);
        EXPECT_EQ(app.controls().SlotFrames[slot - 1]->picture().bytes, chosen);
        EXPECT_EQ(app.controls().SlotFrames[slot - 1]->picture().image.size(), QSize(120, 80));
        for (int other = 1; other <= 8; ++other) {
            if (other == slot)
                continue;
            EXPECT_EQ(dir.readBytes(slotFile(other)), before[other - 1]) << other;
            EXPECT_EQ(app.controls().SlotFrames[other - 1]->picture().bytes, before[other - 1]) << other;
        }

        app.restart();
        EXPECT_EQ(app.controls().SlotFrames[slot - 1]->picture().bytes, chosen);
    }
}

TEST(PrizePictures, CancelOnlyEmptiesTheSavedPicture) {
    TempProgramDir dir;
    const QList<QByteArray> before = seedSlots(dir);
    RunningApp app(dir);
    app.context().draw.SavedPicture = Picture::fromBytes(before[2]);
    doubleClickSlot(app, 3);  // no answer queued: Cancel
    EXPECT_EQ(app.host.fileFilters.size(), 1);
    EXPECT_TRUE(app.context().draw.SavedPicture.isEmpty());
    EXPECT_EQ(dir.readBytes(slotFile(3)), before[2]);
    EXPECT_EQ(app.controls().SlotFrames[2]->picture().bytes, before[2]);
}

TEST(PrizePictures, TheSlotsOwnFileKeepsItsPicture) {
    TempProgramDir dir;
    const QList<QByteArray> before = seedSlots(dir);
    RunningApp app(dir);
    app.host.fileAnswers = {{true, dir.path(slotFile(5))}};
    doubleClickSlot(app, 5);
    EXPECT_EQ(dir.readBytes(slotFile(5)), before[4]);
    EXPECT_EQ(app.controls().SlotFrames[4]->picture().bytes, before[4]);
    EXPECT_FALSE(app.controls().SlotFrames[4]->picture().image.isNull());
}

// A copy that fails keeps the old file, and the slot shows it.
TEST(PrizePictures, AFailedCopyKeepsTheOldPicture) {
    TempProgramDir dir;
    const QList<QByteArray> before = seedSlots(dir);
    QDir().mkdir(dir.path("folder.jpg"));
    RunningApp app(dir);
    app.host.fileAnswers = {{true, dir.path("moved-away.jpg")}, {true, dir.path("folder.jpg")}};
    doubleClickSlot(app, 6);
    doubleClickSlot(app, 6);
    EXPECT_EQ(app.host.fileFilters.size(), 2);
    EXPECT_EQ(dir.readBytes(slotFile(6)), before[5]);
    EXPECT_EQ(app.controls().SlotFrames[5]->picture().bytes, before[5]);
    EXPECT_EQ(QDir(dir.path("奖品图片")).entryList(QDir::Files).size(), 8);
}

TEST(PrizePictures, AnUndecodablePictureIsCopiedButShowsNothing) {
    const QByteArray jpeg = JpegBytes(Qt::magenta);
    for (const QByteArray& bad : {QByteArray("GIF89a not a jpeg at all"), WithDeclaredSize(jpeg, 65000, 65000)}) {
        TempProgramDir dir;
        seedSlots(dir);
        dir.writeBytes("bad.jpg", bad);
        RunningApp app(dir);
        app.host.fileAnswers = {{true, dir.path("bad.jpg")}};
        doubleClickSlot(app, 2);
        EXPECT_EQ(dir.readBytes(slotFile(2)), bad);
        EXPECT_TRUE(app.controls().SlotFrames[1]->picture().image.isNull());
        app.window().grab();  // paints without it
    }
}

// The folder was removed while the program ran: the choice still lands.
TEST(PrizePictures, AMissingPictureFolderIsMadeAgain) {
    TempProgramDir dir;
    RunningApp app(dir);
    QDir(dir.path("奖品图片")).removeRecursively();
    const QByteArray chosen = JpegBytes(Qt::darkGreen);
    dir.writeBytes("x.jpg", chosen);
    app.host.fileAnswers = {{true, dir.path("x.jpg")}};
    doubleClickSlot(app, 4);
    EXPECT_EQ(dir.readBytes(slotFile(4)), chosen);
    EXPECT_EQ(app.controls().SlotFrames[3]->picture().bytes, chosen);
}

// JPEG under either extension and PNG are offered wherever a picture is
// chosen; the copy keeps the fixed .jpg name and shows what it holds.
TEST(PictureChoices, PngAndJpegFilesAreTakenUnderTheFixedName) {
    struct Target {
        const char* name;
        QString stored;
        void (*choose)(RunningApp&);
        Picture (*shown)(RunningApp&);
    };
    const Target targets[] = {
        {"slot 3", slotFile(3), [](RunningApp& a) { doubleClickSlot(a, 3); },
         [](RunningApp& a) { return a.controls().SlotFrames[2]->picture(); }},
        {"background", QStringLiteral("底图.jpg"), [](RunningApp& a) { a.choose(QStringLiteral("更换背景图")); },
         [](RunningApp& a) { return a.window().backgroundPicture(); }},
    };
    QImage image(90, 60, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    for (const char* format : {"png", "jpeg"}) {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        ASSERT_TRUE(image.save(&buffer, format));
        for (const Target& t : targets) {
            SCOPED_TRACE(std::string(t.name) + " " + format);
            TempProgramDir dir;
            const QString chosen = QStringLiteral("chosen/photo.%1").arg(QString::fromLatin1(format));
            dir.writeBytes(chosen, bytes);
            RunningApp app(dir);
            app.host.fileAnswers = {{true, dir.path(chosen)}};
            t.choose(app);
            ASSERT_EQ(app.host.fileFilters, QStringList{"图形文件|*.jpg;*.jpeg;*.png"});
            EXPECT_EQ(dir.readBytes(t.stored), bytes);
            EXPECT_EQ(t.shown(app).image.size(), QSize(90, 60));
            app.restart();
            EXPECT_EQ(t.shown(app).bytes, bytes);
        }
    }
}
