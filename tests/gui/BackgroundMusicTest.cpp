// The background picture and the music file, chosen through the menu and
// copied into the event folder.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>

#include "gui/stage/SaveNotice.h"
#include "support/ProgramStage.h"
#include "gui/widgets/PictureBox.h"

using namespace quillaro;
using quillaro::test::JpegBytes;
using quillaro::test::ProgramStage;
using quillaro::test::WithDeclaredSize;

namespace {
const QString kPictureFilterText = QStringLiteral("图形文件|*.jpg;*.jpeg;*.png");
const QString kMusicFilterText = QStringLiteral("音乐文件(*.mp3)|*.mp3");
}  // namespace

TEST(BackgroundPicture, ChosenRemovedAndKeptAcrossRestarts) {
    ProgramStage app({.shown = true});
    const QByteArray blue = JpegBytes(Qt::blue);
    app.dir.writeBytes("chosen/stage.jpg", blue);
    // A fresh installation: no background, and removing none is harmless.
    EXPECT_TRUE(app.window().backgroundPicture().isEmpty());
    app.choose("取消背景图");
    EXPECT_TRUE(app.window().backgroundPicture().isEmpty());
    EXPECT_FALSE(app.dir.exists("底图.jpg"));

    app.controls().resultPicture->show();
    app.host.fileAnswers = {{true, app.dir.path("chosen/stage.jpg")}};
    app.choose("更换背景图");
    EXPECT_EQ(app.host.fileFilters.last(), kPictureFilterText);
    EXPECT_EQ(app.dir.readBytes("底图.jpg"), blue);
    EXPECT_EQ(app.window().backgroundPicture().bytes, blue);
    EXPECT_FALSE(app.window().backgroundPicture().image.isNull());
    EXPECT_FALSE(app.controls().resultPicture->isVisible());

    // The program's copy outlives the chosen file.
    QFile::remove(app.dir.path("chosen/stage.jpg"));
    app.restart();
    EXPECT_EQ(app.window().backgroundPicture().bytes, blue);

    app.controls().resultPicture->show();
    app.choose("取消背景图");
    EXPECT_FALSE(app.dir.exists("底图.jpg"));
    EXPECT_TRUE(app.window().backgroundPicture().isEmpty());
    EXPECT_FALSE(app.controls().resultPicture->isVisible());
    app.restart();
    EXPECT_TRUE(app.window().backgroundPicture().isEmpty());
}

TEST(BackgroundPicture, CancelKeepsThePictureButHidesTheResultPicture) {
    ProgramStage app({.shown = true, .started = false});
    const QByteArray green = JpegBytes(Qt::green);
    app.dir.writeBytes("底图.jpg", green);
    app.start();
    app.controls().resultPicture->show();
    app.choose("更换背景图");  // no answer queued: Cancel
    EXPECT_EQ(app.host.fileFilters.size(), 1);
    EXPECT_EQ(app.dir.readBytes("底图.jpg"), green);
    EXPECT_EQ(app.window().backgroundPicture().bytes, green);
    EXPECT_FALSE(app.controls().resultPicture->isVisible());
}

// A background that cannot be removed would come back at the next start:
// the operator is told so.
TEST(BackgroundPicture, OneThatCannotBeRemovedIsSaidToStay) {
    ProgramStage app({.shown = true, .started = false});
    QDir().mkpath(app.dir.path("底图.jpg/inside"));  // not removable as a file
    app.start();
    app.choose("取消背景图");
    ASSERT_EQ(app.host.messages.size(), 1);
    EXPECT_TRUE(app.host.messages[0].text.startsWith(kBackgroundNotRemovedMessage + QStringLiteral("\r\n原因：")));
    EXPECT_TRUE(QFileInfo(app.dir.path("底图.jpg")).isDir());
}

// Replacing the background twice in quick succession with pictures of the
// same file size shows the second, and a copy that fails keeps the last.
TEST(BackgroundPicture, ShowsWhatTheStoredFileHoldsAfterEveryChoice) {
    ProgramStage app({.shown = true});
    const QByteArray red = JpegBytes(Qt::red);
    QByteArray other = red;
    other[other.size() - 3] = static_cast<char>(other[other.size() - 3] ^ 0x01);  // same size, other bytes
    app.dir.writeBytes("a.jpg", red);
    app.dir.writeBytes("b.jpg", other);
    app.host.fileAnswers = {{true, app.dir.path("a.jpg")}, {true, app.dir.path("b.jpg")}, {true, app.dir.path("gone.jpg")}};
    app.choose("更换背景图");
    app.choose("更换背景图");
    EXPECT_EQ(app.window().backgroundPicture().bytes, other);
    app.choose("更换背景图");
    EXPECT_EQ(app.dir.readBytes("底图.jpg"), other);
    EXPECT_EQ(app.window().backgroundPicture().bytes, other);
}

// Undecodable pictures are kept as chosen but show nothing, without
// stalling or crashing the window as it paints.
TEST(BackgroundPicture, AnUndecodablePictureShowsThePlainWindow) {
    struct Case {
        const char* what;
        QByteArray bytes;
    };
    const QByteArray jpeg = JpegBytes(Qt::yellow);
    const Case cases[] = {
        {"not a picture", QByteArray(4000, 'x')},
        {"cut short", jpeg.left(jpeg.size() / 3)},
        {"declaring more pixels than JPEG allows", WithDeclaredSize(jpeg, 65535, 65535)},
        {"declaring 65000 x 65000 pixels", WithDeclaredSize(jpeg, 65000, 65000)},
        {"declaring 30000 x 30000 pixels", WithDeclaredSize(jpeg, 30000, 30000)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_FALSE(c.bytes.isEmpty());
        ProgramStage app({.shown = true});
        app.dir.writeBytes("bad.jpg", c.bytes);
        app.host.fileAnswers = {{true, app.dir.path("bad.jpg")}};
        app.choose("更换背景图");
        EXPECT_EQ(app.dir.readBytes("底图.jpg"), c.bytes);
        EXPECT_TRUE(app.window().backgroundPicture().image.isNull());
        const QImage shown = app.window().grab().toImage();
        EXPECT_EQ(shown.pixelColor(5, 1070), QColor(255, 0, 0));
        app.restart();
        EXPECT_TRUE(app.window().backgroundPicture().image.isNull());
    }
}

TEST(BackgroundMusic, TheSwitchMovesTheCheckMarksAndIsStored) {
    ProgramStage app({.shown = true});
    EXPECT_TRUE(app.checked("启用背景音乐"));
    EXPECT_FALSE(app.checked("禁用背景音乐"));

    app.choose("禁用背景音乐");
    EXPECT_FALSE(app.checked("启用背景音乐"));
    EXPECT_TRUE(app.checked("禁用背景音乐"));
    EXPECT_EQ(app.config("背景音乐"), QStringLiteral("假"));
    app.choose("禁用背景音乐");  // again: stays off
    EXPECT_TRUE(app.checked("禁用背景音乐"));
    app.restart();
    EXPECT_TRUE(app.checked("禁用背景音乐"));
    EXPECT_FALSE(app.checked("启用背景音乐"));

    app.choose("启用背景音乐");
    EXPECT_TRUE(app.checked("启用背景音乐"));
    EXPECT_FALSE(app.checked("禁用背景音乐"));
    EXPECT_EQ(app.config("背景音乐"), QStringLiteral("真"));
    EXPECT_TRUE(app.host.musicPlayed.isEmpty());
}

TEST(BackgroundMusic, ANewFileReplacesTheOldOneAndLeavesTheSwitchOff) {
    ProgramStage app({.shown = true, .started = false});
    app.dir.writeBytes("wav/bjyy.mp3", "old tune");
    app.dir.writeBytes("chosen/new.mp3", "ID3 new tune");
    app.dir.setConfig("zbt", "背景音乐", "假");
    app.start();

    app.host.fileAnswers = {{true, app.dir.path("chosen/new.mp3")}};
    app.choose("更换背景音乐");
    EXPECT_EQ(app.host.fileFilters.last(), kMusicFilterText);
    EXPECT_EQ(app.dir.readBytes("wav/bjyy.mp3"), QByteArray("ID3 new tune"));
    EXPECT_EQ(app.config("背景音乐"), QStringLiteral("假"));
    EXPECT_TRUE(app.checked("禁用背景音乐"));
    EXPECT_FALSE(app.checked("启用背景音乐"));
    EXPECT_TRUE(app.host.musicPlayed.isEmpty());

    // A source that cannot be read keeps the file there is.
    app.host.fileAnswers = {{true, app.dir.path("chosen/gone.mp3")}};
    app.choose("更换背景音乐");
    EXPECT_EQ(app.dir.readBytes("wav/bjyy.mp3"), QByteArray("ID3 new tune"));
}

TEST(BackgroundMusic, TheFolderIsMadeBeforeTheDialogEvenWhenCancelled) {
    ProgramStage app({.shown = true});
    ASSERT_FALSE(app.dir.exists("wav"));
    app.choose("更换背景音乐");  // no answer queued: Cancel
    EXPECT_TRUE(QFileInfo(app.dir.path("wav")).isDir());
    EXPECT_FALSE(app.dir.exists("wav/bjyy.mp3"));

    app.dir.writeBytes("a.mp3", "first");
    app.host.fileAnswers = {{true, app.dir.path("a.mp3")}};
    app.choose("更换背景音乐");
    EXPECT_EQ(app.dir.readBytes("wav/bjyy.mp3"), QByteArray("first"));
}

// The background picture fills the stage with its proportions kept: on a
// stage of other proportions (a 4:3 projector) the overflow is cut, never
// stretched, so a circle stays a circle; on a 16:9 stage a 16:9 picture is
// shown whole, as it is.
TEST(BackgroundPicture, KeepsItsProportionsOnAStageOfOtherProportions) {
    // 16:9, black, a green square in the middle a fifth of its height.
    QImage picture(1600, 900, QImage::Format_RGB32);
    picture.fill(Qt::black);
    for (int y = 360; y < 540; ++y)
        for (int x = 710; x < 890; ++x)
            picture.setPixelColor(x, y, Qt::green);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");

    struct Case {
        QSize stage;
        QSize square;  // the square as drawn
    };
    const Case cases[] = {
        {{1920, 1080}, {216, 216}},  // 16:9: the picture whole, 1.2 times its size
        {{1440, 1080}, {216, 216}},  // 4:3: the sides cut, not squeezed
        {{1920, 1440}, {288, 288}},  // taller: the sides cut
        {{2560, 1080}, {288, 288}},  // wider: top and bottom cut
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.stage.width() << "x" << c.stage.height());
        ProgramStage app(QStringLiteral("[zbt]\r\n一=1\r\n"));
        for (QWidget* child : app.window().findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            child->hide();  // the background alone
        app.window().resize(c.stage);
        app.window().setBackgroundPicture(Picture::fromBytes(png));
        const QImage shown = app.window().grab().toImage();
        QRect green;
        for (int y = 0; y < shown.height(); y += 1)
            for (int x = 0; x < shown.width(); x += 1)
                if (const QColor p = shown.pixelColor(x, y); p.green() > 200 && p.red() < 60)
                    green |= QRect(x, y, 1, 1);
        EXPECT_NEAR(green.width(), c.square.width(), 3);
        EXPECT_NEAR(green.height(), c.square.height(), 3);
        EXPECT_NEAR(green.center().x(), c.stage.width() / 2, 3);
        EXPECT_NEAR(green.center().y(), c.stage.height() / 2, 3);
    }
}
