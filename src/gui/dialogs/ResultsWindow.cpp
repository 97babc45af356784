#include "gui/dialogs/ResultsWindow.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "gui/stage/AppContext.h"
#include "gui/stage/MainWindow.h"
#include "gui/stage/SaveNotice.h"
#include "core/draw/DrawMessages.h"
#include "core/draw/DrawRecords.h"
#include "core/draw/DrawRules.h"
#include "core/store/PrizeNames.h"
#include "core/store/ResultsStore.h"
#include "core/store/SettingsStore.h"
#include "gui/dialogs/JournalWindow.h"
#include "gui/widgets/DesignFont.h"
#include "gui/widgets/PictureBox.h"

namespace quillaro {

ResultsWindow::ResultsWindow(MainWindow& window)
    : DesignDialog(QStringLiteral("中奖结果窗口"), kResultsCaption, QSize(704, 284),
                   window.context().host.windowArea(), &window),
      window_(window) {
    buildDesign();
    const std::array<QString, 8> names = ReadPrizeNames(window_.context().files);
    for (int slot = 1; slot <= 8; ++slot) {
        pictures_[slot - 1]->setPicture(ShownSlotPicture(window_, slot));
        // Each row names its prize, over the picture when it has one.
        pictures_[slot - 1]->setCaptionOverPicture(true);
        pictures_[slot - 1]->setCaption(PrizeTitle(slot, names[slot - 1]));
    }
    showStoredCounts();
    // A draw goes on under the window (an automatic stop lands while it is
    // open): each win shows as soon as it is stored.
    const DrawModel& draw = window_.context().draw;
    connect(&draw, &DrawModel::winRecorded, this, &ResultsWindow::showStoredCounts);
    connect(&draw, &DrawModel::undone, this, &ResultsWindow::showStoredCounts);
    connect(&draw, &DrawModel::cleared, this, &ResultsWindow::showStoredCounts);
}

void ResultsWindow::buildDesign() {
    // Two halves of three columns each: the prize, its won count and the
    // units left in the box.
    const QFont heading = DesignFont(QStringLiteral("宋体"), 16, true);
    addLabel(this, QStringLiteral("标签1"), QStringLiteral("奖品"), {4, 0, 104, 24})->setFont(heading);
    addLabel(this, QStringLiteral("标签3"), QStringLiteral("奖品"), {kRightHalf + 4, 0, 104, 24})->setFont(heading);
    for (QLabel* l : {addLabel(this, QStringLiteral("标签2"), QStringLiteral("已中奖数量"), {115, 0, 104, 24}),
                      addLabel(this, QStringLiteral("标签4"), QStringLiteral("已中奖数量"), {kRightHalf + 115, 0, 104, 24}),
                      addLabel(this, QStringLiteral("标签5"), QStringLiteral("剩余数量"), {227, 0, 104, 24}),
                      addLabel(this, QStringLiteral("标签6"), QStringLiteral("剩余数量"), {kRightHalf + 227, 0, 104, 24})}) {
        l->setFont(heading);
        l->setEnabled(false);
    }

    auto shownOnly = [](QLineEdit* edit) {
        edit->setFont(DesignFont(QStringLiteral("宋体"), 20, true));
        // Shown, never edited: disabled, yet drawn in the normal dark text
        // colour, since the counts are what this window is opened for.
        edit->setEnabled(false);
        QPalette palette = edit->palette();
        palette.setColor(QPalette::Disabled, QPalette::Text, palette.color(QPalette::Active, QPalette::Text));
        edit->setPalette(palette);
    };
    for (int i = 0; i < 8; ++i) {
        const int top = kSlotRowTops[i % 4];
        const int half = i >= 4 ? kRightHalf : 0;
        pictures_[i] = addSlotPicture(i + 1, half + 8);
        won_[i] = addEdit(this, QStringLiteral("编辑框%1").arg(i + 1), QStringLiteral("0"), {half + 124, top, 100, 40});
        shownOnly(won_[i]);
        left_[i] = addEdit(this, QStringLiteral("编辑框%1").arg(i + 9), QString(), {half + 232, top, 100, 40});
        shownOnly(left_[i]);
    }

    clear_ = addButton(this, QStringLiteral("按钮1"), QStringLiteral("清空中奖"), {232, 216, 112, 29});
    clear_->setFont(DesignFont(QStringLiteral("宋体"), 16, false));
    connect(clear_, &QPushButton::clicked, this, &ResultsWindow::clearClicked);
    journal_ = addButton(this, QStringLiteral("按钮2"), QStringLiteral("抽奖记录"), {360, 216, 112, 29});
    journal_->setFont(DesignFont(QStringLiteral("宋体"), 16, false));
    connect(journal_, &QPushButton::clicked, this, [this] { OpenJournalWindow(window_); });
}

void ResultsWindow::showStoredCounts() {
    const ProgramFiles& files = window_.context().files;
    // A prize never won shows 0. A results file that is there but cannot be
    // read shows nothing: its counts are not known to be 0.
    bool readable = true;
    const std::array<QString, 8> counts = ResultsStore(files).ReadWonCounts(&readable);
    const SettingsFile settings(files.settingsFile());
    const bool byQuantity = DrawModeOf(settings) == DrawMode::ByQuantity;
    for (int slot = 1; slot <= 8; ++slot) {
        const QString& count = counts[slot - 1];
        won_[slot - 1]->setText(count.isEmpty() && readable ? QStringLiteral("0") : count);
        left_[slot - 1]->setText(byQuantity && readable ? UnitsLeftText(settings.read(keys::kUnitCounts[slot - 1]), count)
                                                        : QString());
    }
}

void ResultsWindow::clearClicked() {
    AppContext& ctx = window_.context();
    // Clearing puts every prize back into the box: Cancel is the default.
    if (ctx.host.messageBox(kClearQuestion, kOkCancel | kDefaultCancel, kClearCaption) != kAnswerOk)
        return;
    // The 清空 line first, then jieguo.a: a clearing the journal did not take
    // clears nothing; one cut after its line is completed at the next start.
    const WriteResult cleared = ctx.draw.clearResults();
    if (!cleared)
        ctx.host.messageBox(cleared.explained(kResultsNotClearedMessage), kOkOnly, QString());
}

}  // namespace quillaro
