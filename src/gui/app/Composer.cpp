#include "gui/app/Composer.h"

#include <QCheckBox>
#include <QDir>
#include <QLineEdit>

#include "gui/stage/AppContext.h"
#include "gui/stage/MainWindow.h"
#include "gui/stage/SaveNotice.h"
#include "gui/stage/StageLayout.h"
#include "gui/dialogs/DialogMessages.h"
#include "gui/stage/ContextMenu.h"
#include "core/store/SettingsStore.h"
#include "core/text/ColourValue.h"
#include "gui/widgets/DesignTimer.h"
#include "core/text/TextNumber.h"
#include "gui/widgets/Widgets.h"

namespace quillaro {

namespace {

const QString kZbt = QStringLiteral("zbt");
const QString kYanse = QStringLiteral("yanse");

// Positions far outside any screen only confuse the toolkit's geometry
// arithmetic; anything a screen can show is kept as stored.
int coordinate(const QString& text) { return qBound(-1000000, TextToInt(text), 1000000); }
int extent(const QString& text) { return qBound(0, TextToInt(text), 1000000); }


// Title font from section yanse, only when its colour key is present.
void applyTitleFont(const SettingsFile& settings, TransparentLabel* label, const QString& prefix) {
    const QString colour = settings.read(kYanse, prefix + QStringLiteral("字体颜色"));
    if (colour.isEmpty())
        return;
    QFont font = label->font();
    const QString face = settings.read(kYanse, prefix + QStringLiteral("字体"));
    font.setFamily(face.isEmpty() ? QFont().family() : face);
    label->setFont(font);
    SetPointSize(label, TextToInt(settings.read(kYanse, prefix + QStringLiteral("字体大小"))));
    label->setTextColour(ColourFromValue(static_cast<uint32_t>(TextToInt(colour))));
}

}  // namespace

void ComposeMainWindow(MainWindow& window) {
    AppContext& ctx = window.context();
    MainControls& c = window.controls();
    // Read once: every setting below comes from this one reading.
    const SettingsFile settings(ctx.files.settingsFile());
    auto zbt = [&](const QString& key) { return settings.read(kZbt, key); };
    const QSize screen = ctx.host.screenSize();

    // 1. The prize picture folder; an existing folder is fine.
    QDir().mkdir(ctx.files.prizeFolder());
    // 2-3.
    window.setGeometry(0, 0, screen.width(), screen.height());
    // 4. Centre the unenlarged wheel.
    c.wheelFrame->move(static_cast<int>((screen.width() - c.wheelFrame->width()) / 2.0), c.wheelFrame->y());
    // 5. Titles as wide as the window, centred.
    for (TransparentLabel* title : {c.mainTitle, c.subtitle}) {
        title->resize(window.width(), title->height());
        title->setHorizontalAlignment(Qt::AlignHCenter);
    }
    // 6. Stored positions.
    struct Placed {
        QWidget* widget;
        const char16_t* left;
        const char16_t* top;
    };
    const Placed placed[] = {{c.wheelFrame, u"外形框1左边", u"外形框1顶边"},
                             {c.mainTitle, u"主标题左边", u"主标题顶边"},
                             {c.subtitle, u"副标题左边", u"副标题顶边"},
                             {c.resultPicture, u"中奖图片左边", u"中奖图片顶边"}};
    for (const Placed& p : placed) {
        const QString left = zbt(QString::fromUtf16(p.left));
        if (!left.isEmpty())
            p.widget->move(coordinate(left), p.widget->y());
        const QString top = zbt(QString::fromUtf16(p.top));
        if (!top.isEmpty())
            p.widget->move(p.widget->x(), coordinate(top));
    }
    // 7.
    c.effectsOffBox->setChecked(zbt(QStringLiteral("禁用特效")) == kTrue);
    // 8. Result picture size.
    const QString width = zbt(QStringLiteral("奖品图片宽"));
    if (!width.isEmpty()) {
        c.resultPicture->resize(extent(width), c.resultPicture->height());
        c.pictureWidthEdit->setText(QString::number(c.resultPicture->width()));
    }
    const QString height = zbt(QStringLiteral("奖品图片高"));
    if (!height.isEmpty()) {
        c.resultPicture->resize(c.resultPicture->width(), extent(height));
        c.pictureHeightEdit->setText(QString::number(c.resultPicture->height()));
    }
    // 9. Size preset; either one writes the key back. A file that is left
    // alone has been reported already; any other failure is told now.
    const WriteResult preset = zbt(QStringLiteral("界面大小")) == QStringLiteral("窗口") ? ApplyWindowed(window)
                                                                                       : ApplyFullScreen(window);
    if (settings.problem().isEmpty())
        TellIfNotSaved(ctx, preset, kSettingsNotSavedMessage);
    // 10. Music switch.
    const bool musicOff = zbt(QStringLiteral("背景音乐")) == kFalse;
    window.menu().checkOnly(musicOff ? QStringLiteral("禁用背景音乐") : QStringLiteral("启用背景音乐"),
                            {QStringLiteral("启用背景音乐"), QStringLiteral("禁用背景音乐")});
    // 11-12. Auto-stop and speed.
    const QString autoStop = zbt(QStringLiteral("自动停止"));
    c.autoStopEdit->setText(!autoStop.isEmpty() && autoStop != QStringLiteral("0") ? autoStop : QStringLiteral("0"));
    const QString speed = zbt(QStringLiteral("滚动速度"));
    if (!speed.isEmpty())
        c.speedEdit->setText(speed);
    // 13. Wheel style.
    const QString style = zbt(QStringLiteral("样式"));
    const QStringList styleValues = {QStringLiteral("zp1"), QStringLiteral("zp2"), QStringLiteral("zp3"),
                                     QStringLiteral("zp4")};
    const QStringList styleItems = {QStringLiteral("样式一"), QStringLiteral("样式二"), QStringLiteral("样式三"),
                                    QStringLiteral("样式四")};
    const qsizetype styleIndex = styleValues.indexOf(style);
    if (styleIndex >= 0) {
        ShowWheelPicture(window, static_cast<int>(styleIndex) + 1);
        window.menu().checkOnly(styleItems[styleIndex], styleItems);
    } else {
        ShowWheelPicture(window, 1);
    }
    // 14-15. SlotFrames are filled by the design; the prize pictures.
    for (int n = 1; n <= 8; ++n)
        window.SlotFrames[n - 1]->setPicture(Picture::fromFile(ctx.files.prizePicture(n)));
    // 16. Titles.
    const QString mainTitle = zbt(QStringLiteral("主标题"));
    if (!mainTitle.isEmpty())
        c.mainTitle->setText(mainTitle);
    const QString subtitle = zbt(QStringLiteral("副标题"));
    if (!subtitle.isEmpty())
        c.subtitle->setText(subtitle);
    // 17. Unit counts; nothing is written.
    static const char16_t* const numerals[8] = {u"一", u"二", u"三", u"四", u"五", u"六", u"七", u"八"};
    if (!zbt(QStringLiteral("一")).isEmpty()) {
        for (int i = 0; i < 8; ++i)
            ctx.draw.SlotCounts[i] = TextToInt(zbt(QString::fromUtf16(numerals[i])));
    } else {
        ctx.draw.SlotCounts = {1, 2, 4, 8, 10, 15, 20, 50};
    }
    // 18. Wheel size.
    const QString steps = zbt(QStringLiteral("计次"));
    if (!steps.isEmpty()) {
        c.wheelSizeEdit->setText(steps);
        EnlargeWheelTimes(window, TextToInt(steps));
    }
    // 19. The font dialog is the host's.
    // 20. Title fonts.
    applyTitleFont(settings, c.mainTitle, QStringLiteral("主标题"));
    applyTitleFont(settings, c.subtitle, QStringLiteral("副标题"));
    // 21. Background picture.
    window.setBackgroundPicture(Picture::fromFile(ctx.files.backgroundPicture()));
    // 22. The round outline.
    RoundWheel(c.wheelFrame, 1000);
}

}  // namespace quillaro
