// Titles, their fonts and colours, and the wheel styles, chosen through the
// menu with the scripted host answering the dialogs.
#include <gtest/gtest.h>

#include <functional>

#include "support/ProgramStage.h"
#include "gui/widgets/DesignFont.h"
#include "gui/widgets/PictureBox.h"
#include "gui/widgets/TransparentLabel.h"

using namespace quillaro;
using quillaro::test::ProgramStage;
using quillaro::test::ResourceBytes;

namespace {

struct Title {
    const char* item;
    QString key;
    QString prompt;
    QString offeredFirst;
    TransparentLabel* (*label)(ProgramStage&);
};

const Title kTitles[] = {
    {"主标题", "主标题", "请输入主标题", "购物有奖活动", [](ProgramStage& a) { return a.controls().mainTitle; }},
    {"副标题", "副标题", "请输入副标题", "---现场抽奖仪式---", [](ProgramStage& a) { return a.controls().subtitle; }},
};

const QString kMissing = QStringLiteral("<missing>");

}  // namespace

TEST(TitleEditing, OffersTheStoredTextAndOkShowsAndStoresIt) {
    for (const Title& t : kTitles) {
        SCOPED_TRACE(t.item);
        ProgramStage app({.shown = true});
        const QString designText = t.label(app)->text();

        // First run: the screen shows the design text, the box offers the
        // default.
        app.host.inputAnswers = {{true, QStringLiteral("春季大促")}};
        app.choose(t.item);
        ASSERT_EQ(app.host.inputs.size(), 1);
        EXPECT_EQ(app.host.inputs[0].prompt, t.prompt);
        EXPECT_EQ(app.host.inputs[0].title, t.prompt);
        EXPECT_EQ(app.host.inputs[0].initial, t.offeredFirst);
        EXPECT_NE(app.host.inputs[0].initial, designText);
        EXPECT_FALSE(app.host.inputs[0].masked);
        EXPECT_EQ(t.label(app)->text(), QStringLiteral("春季大促"));
        EXPECT_EQ(app.config(t.key), QStringLiteral("春季大促"));

        // Next time the stored text is offered; it also comes back after a
        // restart.
        app.restart();
        EXPECT_EQ(t.label(app)->text(), QStringLiteral("春季大促"));
        app.choose(t.item);
        EXPECT_EQ(app.host.inputs.last().initial, QStringLiteral("春季大促"));
    }
}

TEST(TitleEditing, CancelChangesNothing) {
    for (const Title& t : kTitles) {
        SCOPED_TRACE(t.item);
        ProgramStage app({.shown = true});
        const QString before = t.label(app)->text();
        app.choose(t.item);  // no answer queued: Cancel
        EXPECT_EQ(t.label(app)->text(), before);
        EXPECT_EQ(ReadSetting(app.dir.files().settingsFile(), "zbt", t.key, kMissing), kMissing);

        app.dir.setConfig("zbt", t.key, QStringLiteral("旧标题"));
        app.choose(t.item);
        EXPECT_EQ(app.host.inputs.last().initial, QStringLiteral("旧标题"));
        EXPECT_EQ(app.config(t.key), QStringLiteral("旧标题"));
        EXPECT_EQ(t.label(app)->text(), before);
    }
}

TEST(TitleEditing, AnEmptyTitleIsStoredAndShownEmpty) {
    for (const Title& t : kTitles) {
        SCOPED_TRACE(t.item);
        ProgramStage app({.shown = true});
        app.host.inputAnswers = {{true, QString()}};
        app.choose(t.item);
        EXPECT_EQ(t.label(app)->text(), QString());
        // Present but empty, not missing: the default is no longer offered.
        EXPECT_EQ(ReadSetting(app.dir.files().settingsFile(), "zbt", t.key, kMissing), QString());
        app.choose(t.item);
        EXPECT_EQ(app.host.inputs.last().initial, QString());
    }
}

namespace {

struct FontItem {
    const char* item;
    QString prefix;
    TransparentLabel* (*label)(ProgramStage&);
    int designPoints;  // 67 px and 40 px bold
};

const FontItem kFontItems[] = {
    {"主标题字体", "主标题", [](ProgramStage& a) { return a.controls().mainTitle; }, 50},
    {"副标题字体", "副标题", [](ProgramStage& a) { return a.controls().subtitle; }, 30},
};

FontAnswer confirmedFont(const QString& face, int points, uint32_t colour) {
    FontAnswer answer;
    answer.confirmed = true;
    answer.face = face;
    answer.pointSize = points;
    answer.colour = colour;
    return answer;
}

}  // namespace

TEST(TitleFonts, AConfirmedFontBecomesTheTitlesFontColourAndHeight) {
    struct Case {
        int points;
        int height;
    };
    for (const FontItem& f : kFontItems) {
        for (const Case c : {Case{20, 36}, Case{25, 45}}) {
            SCOPED_TRACE(std::string(f.item) + " " + std::to_string(c.points));
            ProgramStage app({.shown = true});
            // Colour 0x00BBGGRR: red 0x11, green 0x22, blue 0x33.
            app.host.fontAnswers = {confirmedFont(QStringLiteral("楷体"), c.points, 0x00332211)};
            app.choose(f.item);
            EXPECT_EQ(app.host.fontOffers.size(), 1);

            TransparentLabel* label = f.label(app);
            EXPECT_EQ(label->font().family(), QStringLiteral("楷体"));
            EXPECT_EQ(label->font().pointSize(), c.points);
            EXPECT_EQ(label->textColour(), QColor(0x11, 0x22, 0x33));
            EXPECT_EQ(label->height(), c.height);
            EXPECT_EQ(app.config(f.prefix + "字体", "yanse"), QStringLiteral("楷体"));
            EXPECT_EQ(app.config(f.prefix + "字体大小", "yanse"), QString::number(c.points));
            EXPECT_EQ(app.config(f.prefix + "字体颜色", "yanse"), QString::number(0x00332211));

            // Written face, size, colour in that order.
            const QString text = app.dir.readText("config.a");
            const qsizetype face = text.indexOf(f.prefix + "字体=");
            const qsizetype size = text.indexOf(f.prefix + "字体大小=");
            const qsizetype colour = text.indexOf(f.prefix + "字体颜色=");
            EXPECT_TRUE(face >= 0 && face < size && size < colour) << text.toStdString();
        }
    }
}

// The dialog starts from what the title shows: the design font on a first
// run, then the last confirmed choice with its flags, and after a restart
// the stored face, size and colour with the design's weight.
TEST(TitleFonts, TheDialogStartsFromTheTitlesCurrentFontAndColour) {
    struct Offer {
        QString face;
        int points;
        bool bold;
        bool italic;
        uint32_t colour;
    };
    auto expectOffer = [](const ScriptedHost::FontOffer& got, const Offer& want) {
        EXPECT_EQ(got.font.family(), want.face);
        EXPECT_EQ(got.font.pointSize(), want.points);
        EXPECT_EQ(got.font.bold(), want.bold);
        EXPECT_EQ(got.font.italic(), want.italic);
        EXPECT_EQ(got.colour, want.colour);
    };
    for (const FontItem& f : kFontItems) {
        SCOPED_TRACE(f.item);
        ProgramStage app({.shown = true});
        app.choose(f.item);  // no answer queued: Cancel
        ASSERT_EQ(app.host.fontOffers.size(), 1);
        expectOffer(app.host.fontOffers[0], {QStringLiteral("宋体"), f.designPoints, true, false, 0x0000FFFF});

        FontAnswer answer = confirmedFont(QStringLiteral("楷体"), 24, 0x00332211);
        answer.italic = true;
        app.host.fontAnswers = {answer};
        app.choose(f.item);
        app.choose(f.item);
        ASSERT_EQ(app.host.fontOffers.size(), 3);
        expectOffer(app.host.fontOffers[2], {QStringLiteral("楷体"), 24, false, true, 0x00332211});

        app.restart();
        app.choose(f.item);
        ASSERT_EQ(app.host.fontOffers.size(), 4);
        expectOffer(app.host.fontOffers[3], {QStringLiteral("楷体"), 24, true, false, 0x00332211});
    }
}

// A cancelled dialog writes the title's current face, size and colour back,
// repairing hand-edited keys, and still sets the height from the size.
TEST(TitleFonts, ACancelledDialogRewritesTheTitlesCurrentFont) {
    for (const FontItem& f : kFontItems) {
        SCOPED_TRACE(f.item);
        ProgramStage app({.config = QStringLiteral("[yanse]\r\n%1字体=黑体\r\n%1字体大小=30\r\n%1字体颜色=%2\r\n")
                                        .arg(f.prefix)
                                        .arg(0x00FF8000),
                          .shown = true});
        app.dir.setConfig("yanse", f.prefix + "字体", QStringLiteral("Comic"));
        app.dir.setConfig("yanse", f.prefix + "字体大小", QStringLiteral("x"));
        app.dir.setConfig("yanse", f.prefix + "字体颜色", QString());

        app.choose(f.item);  // no answer queued: Cancel
        EXPECT_EQ(app.host.fontOffers.size(), 1);
        EXPECT_EQ(app.config(f.prefix + "字体", "yanse"), QStringLiteral("黑体"));
        EXPECT_EQ(app.config(f.prefix + "字体大小", "yanse"), QStringLiteral("30"));
        EXPECT_EQ(app.config(f.prefix + "字体颜色", "yanse"), QString::number(0x00FF8000));
        EXPECT_EQ(f.label(app)->textColour(), QColor(0x00, 0x80, 0xFF));
        EXPECT_EQ(f.label(app)->height(), 54);
    }
}

// Only face, size and colour are kept. The flags chosen last while the
// program runs; after a restart the title has its design weight (bold) and
// none of the other flags.
TEST(TitleFonts, FlagsLastUntilTheProgramEnds) {
    ProgramStage app({.shown = true});
    FontAnswer answer = confirmedFont(QStringLiteral("楷体"), 20, 0x000000FF);
    answer.bold = false;
    answer.italic = true;
    answer.underline = true;
    answer.strikeOut = true;
    app.host.fontAnswers = {answer};
    app.choose("主标题字体");
    QFont font = app.controls().mainTitle->font();
    EXPECT_FALSE(font.bold());
    EXPECT_TRUE(font.italic());
    EXPECT_TRUE(font.underline());
    EXPECT_TRUE(font.strikeOut());

    answer.bold = true;
    answer.italic = answer.underline = answer.strikeOut = false;
    app.host.fontAnswers = {answer};
    app.choose("副标题字体");
    EXPECT_TRUE(app.controls().subtitle->font().bold());

    app.restart();
    for (TransparentLabel* title : {app.controls().mainTitle, app.controls().subtitle}) {
        SCOPED_TRACE(title->objectName().toStdString());
        font = title->font();
        EXPECT_EQ(font.family(), QStringLiteral("楷体"));
        EXPECT_EQ(font.pointSize(), 20);
        EXPECT_EQ(title->textColour(), QColor(255, 0, 0));
        EXPECT_TRUE(font.bold());  // as designed, not as chosen
        EXPECT_FALSE(font.italic());
        EXPECT_FALSE(font.underline());
        EXPECT_FALSE(font.strikeOut());
    }
}

TEST(WheelStyles, TheChosenStyleAloneIsCheckedShownAndStored) {
    const QStringList items = {"样式一", "样式二", "样式三", "样式四"};
    ProgramStage app({.shown = true});
    auto builtIn = [](int n) { return ResourceBytes(QStringLiteral(":/assets/wheel%1.jpg").arg(n)); };

    for (int n : {2, 4, 1, 3, 3}) {  // the last one chooses the checked item again
        SCOPED_TRACE(n);
        app.choose(items[n - 1]);
        for (int m = 1; m <= 4; ++m)
            EXPECT_EQ(app.checked(items[m - 1]), m == n) << m;
        EXPECT_EQ(app.controls().wheelPicture->picture().bytes, builtIn(n));
        EXPECT_EQ(app.config("样式"), QStringLiteral("zp%1").arg(n));
    }

    app.restart();
    for (int m = 1; m <= 4; ++m)
        EXPECT_EQ(app.checked(items[m - 1]), m == 3) << m;
    EXPECT_EQ(app.controls().wheelPicture->picture().bytes, builtIn(3));
}

// A label's text is drawn once and copied at each paint; every change of
// what it shows draws it again.
TEST(TransparentLabelText, EveryChangeOfTheTextOrItsLookShowsAtOnce) {
    TransparentLabel label(QStringLiteral("某某大卖场"));
    label.resize(400, 80);
    label.setFont(DesignFont(QStringLiteral("宋体"), 40, true));
    label.setTextColour(QColor(255, 255, 0));
    const auto shown = [&label] { return label.grab().toImage(); };
    QImage before = shown();
    EXPECT_EQ(shown(), before) << "nothing changed, nothing differs";
    const std::function<void()> changes[] = {
        [&] { label.setText(QStringLiteral("开业大吉")); },
        [&] { label.setTextColour(QColor(255, 0, 0)); },
        [&] { label.setFont(DesignFont(QStringLiteral("宋体"), 30, true)); },
        [&] { label.setHorizontalAlignment(Qt::AlignHCenter); },
        [&] { label.setVerticallyCentred(true); },
        [&] { label.resize(300, 80); },
    };
    for (size_t i = 0; i < std::size(changes); ++i) {
        changes[i]();
        const QImage after = shown();
        EXPECT_NE(after, before) << "change " << i;
        before = after;
    }
}
