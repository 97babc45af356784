// The program's own start: what the stage's first frame does not show (the
// display settings panel and the operator's console) is built right after
// that frame, or the panel when the operator asks for it first, and is then
// as a start with everything at once builds it; the first frame's built-in pictures decode ahead on
// threads of their own, and come out as decoded at once.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QTest>

#include "core/picture/Picture.h"
#include "gui/app/ProgramWindow.h"
#include "gui/console/OperatorConsole.h"
#include "gui/dialogs/DisplaySettingsPanel.h"
#include "gui/stage/AppContext.h"
#include "gui/stage/ContextMenu.h"
#include "gui/stage/StageLayout.h"
#include "gui/stage/StageView.h"
#include "gui/widgets/ShapeBox.h"
#include "support/ScriptedHost.h"
#include "support/TempEventFolder.h"

using namespace quillaro;

namespace {

// Display settings other than the defaults, so that a panel built from
// anything but the stored values shows.
const QString kDisplayConfig = QStringLiteral(
    "[zbt]\n奖品图片宽=320\n奖品图片高=240\n滚动速度=45\n禁用特效=真\n自动停止=7\n计次=2\n"
    "中奖横幅=假\n减速停止=真\n高亮样式=光圈\n");

// What a panel's controls show, one line each.
QStringList Shown(const DisplaySettingsPanel& panel) {
    const PanelControls& c = panel.controls();
    QStringList shown;
    for (QLineEdit* edit : {c.pictureWidthEdit, c.pictureHeightEdit, c.speedEdit, c.autoStopEdit, c.wheelSizeEdit})
        shown << edit->objectName() + u'=' + edit->text();
    for (QCheckBox* box : {c.effectsOffBox, c.winnerBannerBox, c.slowLandingBox})
        shown << box->objectName() + (box->isChecked() ? QStringLiteral("=on") : QStringLiteral("=off"));
    shown << c.highlightStyleBox->currentText();
    return shown;
}

QList<DisplaySettingsPanel*> PanelsOf(QWidget& window) {
    return window.findChildren<DisplaySettingsPanel*>(QString(), Qt::FindDirectChildrenOnly);
}

qsizetype ConsolesOf(QWidget& window) {
    return window.findChildren<OperatorConsole*>(QString(), Qt::FindDirectChildrenOnly).size();
}

struct Start {
    test::TempEventFolder dir;
    ScriptedHost host;
    std::unique_ptr<AppContext> context;

    Start() { dir.writeText(QStringLiteral("config.a"), kDisplayConfig); }
    std::unique_ptr<ProgramWindow> window(StartOrder order) {
        context = std::make_unique<AppContext>(host, dir.files());
        return std::make_unique<ProgramWindow>(*context, order);
    }
};

}  // namespace

TEST(StartOrder, ThePanelIsBuiltRightAfterTheFirstFrameAsAtOnce) {
    Start start;
    QStringList atOnce;
    {
        const auto window = start.window(StartOrder::AllAtOnce);
        ASSERT_EQ(PanelsOf(*window).size(), 1);
        EXPECT_EQ(ConsolesOf(*window), 1);
        atOnce = Shown(*PanelsOf(*window).front());
    }
    const auto window = start.window(StartOrder::FirstFrameFirst);
    EXPECT_TRUE(PanelsOf(*window).isEmpty());
    EXPECT_EQ(ConsolesOf(*window), 0);
    // Events before the first frame leave them for later.
    QCoreApplication::processEvents();
    EXPECT_TRUE(PanelsOf(*window).isEmpty());
    EXPECT_EQ(ConsolesOf(*window), 0);

    ShowStage(*window);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    QTRY_COMPARE_WITH_TIMEOUT(PanelsOf(*window).size(), 1, 5000);
    const DisplaySettingsPanel& panel = *PanelsOf(*window).front();
    EXPECT_EQ(Shown(panel), atOnce);
    EXPECT_TRUE(panel.controls().panel->isHidden());
    EXPECT_EQ(ConsolesOf(*window), 1);
    // Later frames build nothing more.
    window->repaint();
    QCoreApplication::processEvents();
    EXPECT_EQ(PanelsOf(*window).size(), 1);
    EXPECT_EQ(ConsolesOf(*window), 1);
}

TEST(StartOrder, OtherSettingsBeforeTheFirstFrameOpensThePanelThatStays) {
    Start start;
    const auto window = start.window(StartOrder::FirstFrameFirst);
    window->menu().item(QStringLiteral("其它设置"))->trigger();
    ASSERT_EQ(PanelsOf(*window).size(), 1);
    DisplaySettingsPanel* panel = PanelsOf(*window).front();
    EXPECT_FALSE(panel->controls().panel->isHidden());
    EXPECT_EQ(panel->controls().speedEdit->text(), QStringLiteral("45"));

    ShowStage(*window);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    QTest::qWait(50);
    ASSERT_EQ(PanelsOf(*window).size(), 1);
    EXPECT_EQ(PanelsOf(*window).front(), panel);
    EXPECT_FALSE(panel->controls().panel->isHidden());
}

TEST(StartOrder, PrefetchedPicturesAreThoseDecodedAtOnce) {
    // Each path as fromResource alone gives it, and as the prefetch does:
    // a built-in wheel, and a path that holds nothing.
    for (const QString& path : {WheelPicturePath(4), QStringLiteral(":/assets/none.jpg")}) {
        QFile file(path);
        const QByteArray bytes = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        const Picture decoded = Picture::fromBytes(bytes);
        Picture::prefetchResources({path, path});
        const Picture prefetched = Picture::fromResource(path);
        EXPECT_EQ(prefetched.bytes, bytes) << path.toStdString();
        EXPECT_EQ(prefetched.image, decoded.image) << path.toStdString();
        EXPECT_EQ(prefetched.isEmpty(), bytes.isEmpty()) << path.toStdString();
        // Asked for again, and prefetched again once kept: the same picture.
        Picture::prefetchResources({path});
        EXPECT_EQ(Picture::fromResource(path).image, decoded.image) << path.toStdString();
    }
}
