// The prize settings and results windows on a real event folder:
// what they show, what they store and what the draw takes from them.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <cmath>

#include "gui/stage/SaveNotice.h"
#include "gui/dialogs/JournalWindow.h"
#include "gui/dialogs/PrizeSettingsWindow.h"
#include "gui/dialogs/ResultsWindow.h"
#include "support/ProgramStage.h"
#include "gui/widgets/DesignTimer.h"
#include "gui/widgets/PictureBox.h"

using namespace quillaro;
using test::ProgramStage;

namespace {

QStringList countsShown(const PrizeSettingsWindow& w) {
    QStringList texts;
    for (int slot = 1; slot <= 8; ++slot)
        texts << w.countEdit(slot)->text();
    return texts;
}

QStringList wonShown(const ResultsWindow& w) {
    QStringList texts;
    for (int slot = 1; slot <= 8; ++slot)
        texts << w.wonEdit(slot)->text();
    return texts;
}

const QStringList kDesignCounts = {"1", "2", "4", "8", "10", "15", "20", "50"};

}  // namespace

TEST(PrizeSettings, CountsAreShownOnlyWhenSlotOneHasOne) {
    struct Case {
        const char* config;
        QStringList shown;
    };
    const Case cases[] = {
        {"", kDesignCounts},
        // Slot 1 empty: the stored later counts are not shown.
        {"[zbt]\r\n二=7\r\n三=7\r\n四=7\r\n五=7\r\n六=7\r\n七=7\r\n八=7\r\n", kDesignCounts},
        {"[zbt]\r\n一=\r\n二=7\r\n", kDesignCounts},
        // Slot 1 set: every box shows its key, a missing one as empty.
        {"[zbt]\r\n一=3\r\n二=0\r\n三=abc\r\n四=4\r\n六=6\r\n七=-1\r\n八=2.5\r\n",
         {"3", "0", "abc", "4", "", "6", "-1", "2.5"}},
    };
    for (const Case& c : cases) {
        ProgramStage p(QString::fromUtf8(c.config));
        PrizeSettingsWindow w(p.window());
        EXPECT_EQ(countsShown(w), c.shown) << c.config;
    }
}

TEST(PrizeSettings, OnlyTheExactTextTrueShowsProbabilityMode) {
    struct Case {
        const char* lx;  // nullptr: no key
        bool probability;
    };
    const Case cases[] = {{nullptr, false}, {"真", true}, {"假", false}, {"true", false},
                          {"TRUE", false}, {"1", false},  {"真真", false}};
    for (const Case& c : cases) {
        ProgramStage p(c.lx ? QStringLiteral("[zbt]\r\nlx=%1\r\n").arg(QString::fromUtf8(c.lx)) : QString());
        PrizeSettingsWindow w(p.window());
        EXPECT_EQ(w.probabilityButton()->isChecked(), c.probability) << (c.lx ? c.lx : "(none)");
        EXPECT_EQ(w.quantityButton()->isChecked(), !c.probability) << (c.lx ? c.lx : "(none)");
    }
}

// 确定 takes a count only as a whole number of units: a count in words or
// with anything beside its digits is refused, nothing is stored and the
// typing goes back to the box; full-width digits count as the digits they
// are and are stored in ASCII.
TEST(PrizeSettings, ConfirmTakesOnlyWholeNumbersOfUnits) {
    struct Case {
        const char16_t* typed;
        const char* stored;  // nullptr: refused
        int32_t count;
    };
    const Case cases[] = {
        {u"五十", nullptr, 0},
        {u"50个", nullptr, 0},
        {u"1O", nullptr, 0},  // letter O
        {u"3.7", nullptr, 0},
        {u"12abc", nullptr, 0},
        {u"-2", nullptr, 0},
        {u"1e3", nullptr, 0},
        {u"2000000001", nullptr, 0},
        {u"99999999999", nullptr, 0},
        {u"５０", "50", 50},
        {u"50", "50", 50},
        {u" 7", "7", 7},
        {u"0", "0", 0},
        {u"", "", 0},
        {u"2000000000", "2000000000", 2000000000},
    };
    const QString config = QStringLiteral("[zbt]\r\n一=1\r\n二=4\r\n三=9\r\n");
    for (const Case& c : cases) {
        const QString typed = QString::fromUtf16(c.typed);
        SCOPED_TRACE(typed.toStdString());
        ProgramStage p(config);
        const QByteArray before = p.dir.readBytes("config.a");
        const auto countsBefore = p.draw().SlotCounts;
        PrizeSettingsWindow w(p.window());
        w.show();
        w.countEdit(1)->setFocus();
        w.countEdit(3)->setText(typed);
        w.nameEdit(3)->setText(QStringLiteral("微波炉"));
        w.confirmButton()->click();

        ASSERT_EQ(p.host.messages.size(), 1);
        if (!c.stored) {
            EXPECT_EQ(p.host.messages[0].text, QStringLiteral("奖品数量只能填写0到2000000000之间的整数，请改正后再确定！"));
            EXPECT_EQ(p.host.messages[0].caption, QStringLiteral("Quillaro信息提示"));
            EXPECT_TRUE(w.isVisible());
            EXPECT_EQ(w.focusWidget(), w.countEdit(3));
            EXPECT_EQ(w.countEdit(3)->text(), typed);
            // Neither the counts nor the names are stored, nor taken into the draw.
            EXPECT_EQ(p.dir.readBytes("config.a"), before);
            EXPECT_EQ(p.draw().SlotCounts, countsBefore);
            EXPECT_EQ(p.controls().SlotFrames[2]->caption(), QString());
        } else {
            EXPECT_EQ(p.host.messages[0].text, QStringLiteral("设置成功！"));
            EXPECT_FALSE(w.isVisible());
            EXPECT_EQ(p.config(UnitCountKey(3)), QString::fromUtf8(c.stored));
            EXPECT_EQ(p.config(UnitCountKey(2)), QStringLiteral("4"));
            EXPECT_EQ(p.draw().SlotCounts[2], c.count);
            EXPECT_EQ(p.draw().SlotCounts[1], 4);
            EXPECT_EQ(p.config(QStringLiteral("名称三")), QStringLiteral("微波炉"));
        }
    }
}

// With several boxes wrong, one message, and the focus goes to the first of
// them in the order of the slots; once they are mended 确定 stores them all.
TEST(PrizeSettings, ARefusedConfirmPutsTheFocusInTheFirstWrongBox) {
    ProgramStage p;
    PrizeSettingsWindow w(p.window());
    w.show();
    w.countEdit(7)->setText(QStringLiteral("二十"));
    w.countEdit(2)->setText(QStringLiteral("１O"));
    w.countEdit(5)->setText(QStringLiteral("5"));
    w.confirmButton()->setFocus();
    w.confirmButton()->click();
    ASSERT_EQ(p.host.messages.size(), 1);
    EXPECT_EQ(w.focusWidget(), w.countEdit(2));
    EXPECT_EQ(p.config(UnitCountKey(5)), QString());

    w.countEdit(2)->setText(QStringLiteral("１0"));
    w.confirmButton()->click();
    ASSERT_EQ(p.host.messages.size(), 2);
    EXPECT_EQ(w.focusWidget(), w.countEdit(7));
    w.countEdit(7)->setText(QStringLiteral("20"));
    w.confirmButton()->click();
    ASSERT_EQ(p.host.messages.size(), 3);
    EXPECT_EQ(p.host.messages[2].text, QStringLiteral("设置成功！"));
    EXPECT_EQ(p.host.messages[2].caption, QStringLiteral("信息："));
    EXPECT_EQ(p.host.messages[2].style, kOkOnly);
    const QStringList stored = {"1", "10", "4", "8", "5", "15", "20", "50"};
    for (int slot = 1; slot <= 8; ++slot)
        EXPECT_EQ(p.config(UnitCountKey(slot)), stored[slot - 1]) << slot;
    const std::array<int32_t, 8> counts = {1, 10, 4, 8, 5, 15, 20, 50};
    EXPECT_EQ(p.draw().SlotCounts, counts);
}

// Enter in a count box, on a radio button or on 确定 itself neither saves
// nor closes; a click or Space on 确定 does.
TEST(PrizeSettings, OnlyAClickOrSpaceOnConfirmSaves) {
    struct Press {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    };
    const Press enters[] = {{Qt::Key_Return, Qt::NoModifier}, {Qt::Key_Enter, Qt::KeypadModifier}};
    ProgramStage p;
    const auto countsBefore = p.draw().SlotCounts;
    PrizeSettingsWindow w(p.window());
    w.show();
    w.countEdit(1)->setText(QStringLiteral("9"));
    QList<QWidget*> targets = {w.quantityButton(), w.probabilityButton(), w.confirmButton()};
    for (int slot = 1; slot <= 8; ++slot)
        targets.prepend(w.countEdit(slot));
    for (QWidget* target : targets) {
        for (const Press& enter : enters) {
            SCOPED_TRACE(target->objectName().toStdString() + (enter.key == Qt::Key_Enter ? " Enter" : " Return"));
            target->setFocus();
            QTest::keyClick(target, enter.key, enter.modifiers);
            EXPECT_TRUE(w.isVisible());
            EXPECT_TRUE(p.host.messages.isEmpty());
            EXPECT_EQ(p.config(UnitCountKey(1)), QString());
            EXPECT_EQ(p.draw().SlotCounts, countsBefore);
        }
    }

    w.confirmButton()->setFocus();
    QTest::keyClick(w.confirmButton(), Qt::Key_Space);
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(p.config(UnitCountKey(1)), QStringLiteral("9"));
    EXPECT_EQ(p.draw().SlotCounts[0], 9);
    ASSERT_EQ(p.host.messages.size(), 1);
    EXPECT_EQ(p.host.messages[0].text, QStringLiteral("设置成功！"));
}

TEST(PrizeSettings, ModeIsStoredOnClickEvenWhenTheWindowIsClosedWithoutConfirm) {
    ProgramStage p;
    const auto countsBefore = p.draw().SlotCounts;
    PrizeSettingsWindow w(p.window());
    w.show();
    w.countEdit(1)->setText(QStringLiteral("9"));

    w.probabilityButton()->click();
    EXPECT_EQ(p.config("lx"), QStringLiteral("真"));
    EXPECT_FALSE(w.quantityButton()->isChecked());
    w.close();

    EXPECT_EQ(p.config("lx"), QStringLiteral("真"));
    EXPECT_EQ(p.config("一"), QString());
    EXPECT_EQ(p.draw().SlotCounts, countsBefore);
    EXPECT_TRUE(p.host.messages.isEmpty());

    // Opened again it shows the stored mode; quantity is stored as "假".
    PrizeSettingsWindow again(p.window());
    EXPECT_TRUE(again.probabilityButton()->isChecked());
    again.quantityButton()->click();
    EXPECT_EQ(p.config("lx"), QStringLiteral("假"));
    EXPECT_TRUE(again.quantityButton()->isChecked());
    EXPECT_FALSE(again.probabilityButton()->isChecked());
}

TEST(PrizeSettings, WhatCannotBeWrittenIsReportedNeverAnnouncedAsSaved) {
    ProgramStage p(QStringLiteral("[zbt]\r\n一=5\r\n"));
    const auto countsBefore = p.draw().SlotCounts;
    PrizeSettingsWindow w(p.window());
    w.show();
    p.blockFile("config.a");

    // The mode shown goes back to what the draw will use.
    w.probabilityButton()->click();
    EXPECT_TRUE(w.quantityButton()->isChecked());
    // The counts: no "设置成功！", the window stays open, nothing taken over.
    w.countEdit(1)->setText(QStringLiteral("40"));
    w.confirmButton()->click();
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(p.draw().SlotCounts, countsBefore);
    ASSERT_EQ(p.host.messages.size(), 2);
    EXPECT_TRUE(p.host.messages[0].text.startsWith(kSettingsNotSavedMessage + QStringLiteral("\r\n原因："))) << qPrintable(p.host.messages[0].text);
    EXPECT_TRUE(p.host.messages[1].text.startsWith(kSettingsNotSavedMessage + QStringLiteral("\r\n原因："))) << qPrintable(p.host.messages[1].text);
}

TEST(PrizeSettings, BothWindowsShowTheSlotPicturesEvenTheOneHeldAsideByADraw) {
    ProgramStage p({.config = QStringLiteral("[zbt]\r\n一=5\r\n"), .pictures = true});
    {
        PrizeSettingsWindow settings(p.window());
        ResultsWindow results(p.window());
        for (int slot = 1; slot <= 8; ++slot) {
            EXPECT_EQ(settings.pictureBox(slot)->picture().bytes, p.prizePicture(slot)) << slot;
            EXPECT_EQ(results.pictureBox(slot)->picture().bytes, p.prizePicture(slot)) << slot;
        }
    }
    // A rolling draw: the lit slot's box is empty, its picture held aside.
    p.pressStart();
    p.tick(2);
    ASSERT_TRUE(p.controls().SlotFrames[1]->picture().isEmpty());
    PrizeSettingsWindow settings(p.window());
    ResultsWindow results(p.window());
    EXPECT_EQ(settings.pictureBox(2)->picture().bytes, p.prizePicture(2));
    EXPECT_EQ(results.pictureBox(2)->picture().bytes, p.prizePicture(2));
    EXPECT_EQ(settings.pictureBox(1)->picture().bytes, p.prizePicture(1));
}

// A prize never won (no key, an empty one, or no jieguo.a at all) shows 0;
// the file is left as it is.
TEST(Results, ShowsTheStoredCountsAPrizeNeverWonAsZero) {
    struct Case {
        const char* file;  // nullptr: no jieguo.a
        QStringList shown;
    };
    const Case cases[] = {
        {"[zjjg]\r\nj1=3\r\nj2=0\r\nj3=\r\nj4=12\r\nj8=x\r\n", {"3", "0", "0", "12", "0", "0", "0", "x"}},
        {"", QStringList(8, QStringLiteral("0"))},
        {nullptr, QStringList(8, QStringLiteral("0"))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file ? c.file : "(no file)");
        ProgramStage p;
        if (c.file)
            p.dir.writeText("jieguo.a", QString::fromUtf8(c.file));
        const QByteArray before = p.dir.readBytes("jieguo.a");
        ResultsWindow w(p.window());
        EXPECT_EQ(wonShown(w), c.shown);
        EXPECT_EQ(p.dir.readBytes("jieguo.a"), before);
        EXPECT_EQ(p.dir.exists("jieguo.a"), c.file != nullptr);
    }
}

namespace {

// Contrast ratio of two colours as the accessibility guidelines define it.
double contrast(const QColor& a, const QColor& b) {
    auto luminance = [](const QColor& c) {
        auto channel = [](int v) {
            const double s = v / 255.0;
            return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(c.red()) + 0.7152 * channel(c.green()) + 0.0722 * channel(c.blue());
    };
    const double la = luminance(a);
    const double lb = luminance(b);
    return (qMax(la, lb) + 0.05) / (qMin(la, lb) + 0.05);
}

}  // namespace

// The boxes cannot be edited, yet their digits are drawn dark on the box:
// the text pixels (those that differ from the empty box) reach a contrast
// of at least 7:1 against the box's own colour.
TEST(Results, TheWonCountsAreDrawnDarkOnTheirBoxes) {
    ProgramStage p;
    p.dir.writeText("jieguo.a", QStringLiteral("[zjjg]\r\nj1=12\r\n"));
    ResultsWindow w(p.window());
    w.show();
    QLineEdit* box = w.wonEdit(1);
    EXPECT_FALSE(box->isEnabled());
    const QImage withText = box->grab().toImage();
    box->setText(QString());
    const QImage empty = box->grab().toImage();
    ASSERT_EQ(withText.size(), empty.size());
    const QColor background = empty.pixelColor(empty.rect().center());
    double best = 1;
    int textPixels = 0;
    for (int y = 0; y < empty.height(); ++y) {
        for (int x = 0; x < empty.width(); ++x) {
            if (withText.pixel(x, y) == empty.pixel(x, y))
                continue;
            ++textPixels;
            best = qMax(best, contrast(withText.pixelColor(x, y), background));
        }
    }
    EXPECT_GT(textPixels, 20);
    EXPECT_GE(best, 7.0) << "background " << background.name().toStdString();
}

TEST(Results, ClearingAsksFirstAndOnOkZeroesAllEightKeysInOrder) {
    ProgramStage p;
    const QByteArray before = ini::Encode(QStringLiteral("[zjjg]\r\nj2=4\r\nj7=1\r\n"));
    p.dir.writeBytes("jieguo.a", before);
    ResultsWindow w(p.window());
    w.show();

    p.host.messageAnswers = {kAnswerCancel};
    w.clearButton()->click();
    ASSERT_EQ(p.host.messages.size(), 1);
    EXPECT_EQ(p.host.messages[0].text, QStringLiteral("确定要清空中奖结果吗？"));
    EXPECT_EQ(p.host.messages[0].caption, QStringLiteral("确定清空吗？"));
    // Clearing puts every prize back into the box: Cancel is the default.
    EXPECT_EQ(p.host.messages[0].style, kOkCancel | kDefaultCancel);
    EXPECT_EQ(p.dir.readBytes("jieguo.a"), before);
    EXPECT_EQ(wonShown(w), QStringList({"0", "4", "0", "0", "0", "0", "1", "0"}));

    p.host.messageAnswers = {kAnswerOk};
    w.clearButton()->click();
    EXPECT_EQ(p.host.messages.size(), 2);
    EXPECT_EQ(wonShown(w), QStringList(8, QStringLiteral("0")));
    EXPECT_TRUE(w.isVisible());
    // Existing keys rewritten in place, the missing ones added after them.
    EXPECT_EQ(p.dir.readText("jieguo.a"),
              QStringLiteral("[zjjg]\r\nj2=0\r\nj7=0\r\nj1=0\r\nj3=0\r\nj4=0\r\nj5=0\r\nj6=0\r\nj8=0\r\n"));
}

TEST(Results, ACountThatCannotBeClearedIsNotShownAsZero) {
    ProgramStage p;
    p.blockFile("jieguo.a");
    ResultsWindow w(p.window());
    w.show();
    p.host.messageAnswers = {kAnswerOk};
    w.clearButton()->click();
    ASSERT_EQ(p.host.messages.size(), 2);
    EXPECT_TRUE(p.host.messages[1].text.startsWith(kResultsNotClearedMessage + QStringLiteral("\r\n原因："))) << qPrintable(p.host.messages[1].text);
    EXPECT_EQ(wonShown(w), QStringList(8, QString()));
    EXPECT_TRUE(w.isVisible());
}

TEST(Results, AnOpenWindowShowsEachLandingAsItIsRecorded) {
    // Opened through the menu while the wheel rolls towards its automatic
    // stop; the draw lands underneath the window, twice.
    ProgramStage p(QStringLiteral("[zbt]\r\n二=20\r\n自动停止=3\r\n"));
    p.dir.writeText("jieguo.a", QStringLiteral("[zjjg]\r\nj2=5\r\n"));
    MainControls& c = p.controls();
    p.pressStart();
    p.tick();
    ASSERT_TRUE(c.autoStopTimer->isActive());

    QStringList shown;
    p.host.inputAnswers = {{true, QString()}};
    test::OnModal inResults([&](QWidget* dialog) {
        auto* w = qobject_cast<ResultsWindow*>(dialog);
        ASSERT_NE(w, nullptr);
        shown << w->wonEdit(2)->text();
        emit c.autoStopTimer->tick();
        p.tick();
        shown << w->wonEdit(2)->text();
        // The next draw, still under the open window.
        p.pressStart();
        p.tick();
        emit c.autoStopTimer->tick();
        p.tick();
        shown << w->wonEdit(2)->text() << w->wonEdit(1)->text();
    });
    p.choose(QStringLiteral("中奖结果"));
    ASSERT_EQ(inResults.opened(), QStringLiteral("中奖结果"));
    EXPECT_EQ(p.dir.won(2), QStringLiteral("7"));
    EXPECT_EQ(shown, QStringList({"5", "6", "7", "0"}));
}

TEST(PrizeSettings, NamesBesideTheCountsAreStoredByConfirmAndNameTheSlotsWithoutPictures) {
    ProgramStage p(test::StageSetup{.config = QStringLiteral("[zbt]\r\n一=1\r\n名称二=电饭煲\r\n"), .started = false});
    // Slot 1 has a picture, the others none.
    p.dir.writeBytes(QStringLiteral("奖品图片/1.jpg"), test::JpegBytes(Qt::blue, {20, 10}));
    p.start();
    MainControls& c = p.controls();
    EXPECT_EQ(c.SlotFrames[1]->caption(), QStringLiteral("电饭煲"));
    EXPECT_TRUE(c.SlotFrames[1]->showsCaption());

    {
        PrizeSettingsWindow w(p.window());
        EXPECT_EQ(w.nameEdit(1)->text(), QString());
        EXPECT_EQ(w.nameEdit(2)->text(), QStringLiteral("电饭煲"));
        // Each name sits in the row of its slot, right of the designed window.
        for (int slot = 1; slot <= 8; ++slot) {
            EXPECT_EQ(w.nameEdit(slot)->y(), w.countEdit(slot)->y()) << slot;
            EXPECT_GE(w.nameEdit(slot)->x(), 560) << slot;
            EXPECT_LE(w.nameEdit(slot)->geometry().right(), w.width()) << slot;
        }
        w.nameEdit(1)->setText(QStringLiteral("电动车"));
        w.nameEdit(2)->setText(QString());
        w.nameEdit(8)->setText(QStringLiteral("  二等奖 微波炉 "));
        // Names are not stored before 确定.
        EXPECT_EQ(p.config(QStringLiteral("名称一")), QString());
        w.confirmButton()->click();

        EXPECT_EQ(p.config(QStringLiteral("名称一")), QStringLiteral("电动车"));
        EXPECT_EQ(p.config(QStringLiteral("名称二")), QString());
        EXPECT_EQ(p.config(QStringLiteral("名称八")), QStringLiteral("二等奖 微波炉"));
        EXPECT_EQ(p.config(QStringLiteral("一")), QStringLiteral("1"));
        // On the wheel at once: a slot with a picture keeps showing it.
        EXPECT_EQ(c.SlotFrames[0]->caption(), QStringLiteral("电动车"));
        EXPECT_FALSE(c.SlotFrames[0]->showsCaption());
        EXPECT_FALSE(c.SlotFrames[1]->showsCaption());
        EXPECT_TRUE(c.SlotFrames[7]->showsCaption());
        EXPECT_EQ(c.SlotFrames[7]->caption(), QStringLiteral("二等奖 微波炉"));

        // Closing without 确定 stores no name.
        PrizeSettingsWindow again(p.window());
        EXPECT_EQ(again.nameEdit(8)->text(), QStringLiteral("二等奖 微波炉"));
        again.nameEdit(3)->setText(QStringLiteral("不存"));
        again.close();
        EXPECT_EQ(p.config(QStringLiteral("名称三")), QString());
    }
    p.restart();
    EXPECT_EQ(p.controls().SlotFrames[7]->caption(), QStringLiteral("二等奖 微波炉"));
}

namespace {

// Whether box draws its caption: what it paints differs from what it paints
// without one.
bool drawsItsCaption(PictureBox* box) {
    const QString caption = box->caption();
    const QImage with = box->grab().toImage();
    box->setCaption(QString());
    const QImage without = box->grab().toImage();
    box->setCaption(caption);
    return with != without;
}

// QUILLARO_GRAB_DIR names a folder that gets the pictures of the windows
// the tests below look at, for a person to look at too.
void keepPicture(QWidget& w, const QString& name) {
    const QString dir = qEnvironmentVariable("QUILLARO_GRAB_DIR");
    if (!dir.isEmpty())
        w.grab().save(dir + u'/' + name);
}

}  // namespace

// Every window that lists the prizes names each on the row of its count:
// its name, or 第N项 when it has none, with a picture or without one.
TEST(PrizeNames, EveryRowOfTheWindowsThatListThePrizesNamesItsPrize) {
    ProgramStage p(test::StageSetup{
        .config = QStringLiteral("[zbt]\r\n一=1\r\n二=2\r\n三=3\r\n四=4\r\n五=5\r\n六=6\r\n七=7\r\n八=8\r\n"
                                 "名称一=一等奖 电视机\r\n名称三=三等奖 微波炉\r\n名称五=五等奖 保温杯\r\n"
                                 "名称八=八等奖 纪念品\r\n"),
        .started = false});
    // Two prizes with pictures, one of them named; six without.
    p.dir.writeBytes(QStringLiteral("奖品图片/1.jpg"), test::JpegBytes(Qt::blue, {20, 10}));
    p.dir.writeBytes(QStringLiteral("奖品图片/2.jpg"), test::JpegBytes(Qt::darkGreen, {20, 10}));
    p.start();
    const QStringList names = {"一等奖 电视机", "第2项", "三等奖 微波炉", "第4项",
                               "五等奖 保温杯", "第6项", "第7项", "八等奖 纪念品"};

    ResultsWindow results(p.window());
    PrizeSettingsWindow settings(p.window());
    for (int slot = 1; slot <= 8; ++slot) {
        SCOPED_TRACE(slot);
        for (PictureBox* box : {results.pictureBox(slot), settings.pictureBox(slot)}) {
            EXPECT_EQ(box->caption(), names[slot - 1]);
            EXPECT_TRUE(box->showsCaption());
            EXPECT_TRUE(drawsItsCaption(box));
        }
        EXPECT_EQ(results.pictureBox(slot)->y(), results.wonEdit(slot)->y());
        EXPECT_EQ(results.pictureBox(slot)->y(), results.leftEdit(slot)->y());
        EXPECT_EQ(settings.pictureBox(slot)->y(), settings.countEdit(slot)->y());
    }
    // The pictures stay.
    EXPECT_FALSE(results.pictureBox(1)->picture().isEmpty());
    EXPECT_FALSE(settings.pictureBox(2)->picture().isEmpty());
    keepPicture(results, QStringLiteral("results.png"));
    keepPicture(settings, QStringLiteral("prize_settings.png"));

    // The settings window's rows follow the names as they are typed.
    settings.nameEdit(2)->setText(QStringLiteral("  二等奖 电饭煲 "));
    settings.nameEdit(3)->setText(QString());
    EXPECT_EQ(settings.pictureBox(2)->caption(), QStringLiteral("二等奖 电饭煲"));
    EXPECT_EQ(settings.pictureBox(3)->caption(), QStringLiteral("第3项"));

    // The journal's summary: each prize's column of counts under its name.
    JournalWindow journal(p.window());
    for (int slot = 1; slot <= 8; ++slot) {
        const QTableWidgetItem* header = journal.totals()->horizontalHeaderItem(slot - 1);
        ASSERT_NE(header, nullptr) << slot;
        EXPECT_EQ(header->text(), names[slot - 1]) << slot;
        EXPECT_EQ(header->toolTip(), QStringLiteral("奖项%1").arg(slot)) << slot;
    }
}
