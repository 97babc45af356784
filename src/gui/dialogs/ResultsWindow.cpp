#include "gui/dialogs/ResultsWindow.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>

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
    if (shared()) {
        addStationColumn();
        connect(window_.context().stock.get(), &StationStock::campaignChanged, this, &ResultsWindow::showStoredCounts);
        window_.context().stock->refresh();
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

bool ResultsWindow::shared() const {
    const AppContext& ctx = window_.context();
    return ctx.stock && ctx.stock->enabled();
}

void ResultsWindow::addStationColumn() {
    // Each half gets a column on its right; the right half moves over to
    // make room, and the buttons stay in the middle.
    const int extra = kStationColumn;
    for (QWidget* child : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (child->x() >= kRightHalf)
            child->move(child->x() + extra, child->y());
        else if (child == clear_)
            child->move(child->x() + extra, child->y());
    }
    setFixedSize(width() + 2 * extra, height());
    const QFont heading = DesignFont(QStringLiteral("宋体"), 16, true);
    for (int half : {0, kRightHalf + extra}) {
        QLabel* label = addLabel(this, QStringLiteral("标签%1").arg(half ? 8 : 7), kStationWonHeading,
                                 {half + 339, 0, 104, 24});
        label->setFont(heading);
        label->setEnabled(false);
    }
    for (int i = 0; i < 8; ++i) {
        const int half = i >= 4 ? kRightHalf + extra : 0;
        station_[i] = addEdit(this, QStringLiteral("编辑框%1").arg(i + 17), QString(),
                              {half + 340, kSlotRowTops[i % 4], 100, 40});
        station_[i]->setFont(won_[i]->font());
        station_[i]->setEnabled(false);
        station_[i]->setPalette(won_[i]->palette());
    }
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
    if (!shared())
        return;
    // The campaign's counts as last heard (unknown while the server is
    // away: shown empty), this station's own from its own records.
    const std::optional<Campaign>& campaign = window_.context().stock->campaign();
    for (int slot = 1; slot <= 8; ++slot) {
        station_[slot - 1]->setText(won_[slot - 1]->text());
        if (!campaign) {
            won_[slot - 1]->clear();
            left_[slot - 1]->clear();
            continue;
        }
        const CampaignPrize& prize = campaign->prizes[slot - 1];
        won_[slot - 1]->setText(QString::number(prize.won));
        left_[slot - 1]->setText(campaign->mode == DrawMode::ByQuantity
                                     ? QString::number(std::max<qint64>(prize.quantity - prize.won, 0))
                                     : QString());
    }
}

void ResultsWindow::clearClicked() {
    AppContext& ctx = window_.context();
    // Clearing puts every prize back into the box: Cancel is the default.
    // With a shared campaign it is every station's: the question names it,
    // and the server clears it first.
    const QString question = shared() ? kSharedClearQuestion.arg(ctx.stock->settings().campaign) : kClearQuestion;
    if (ctx.host.messageBox(question, kOkCancel | kDefaultCancel, kClearCaption) != kAnswerOk)
        return;
    if (shared()) {
        if (const QString refused = ctx.stock->clearNow(); !refused.isEmpty()) {
            ctx.host.messageBox(kSharedUnreachable + refused, kOkOnly, kClearCaption);
            return;
        }
    }
    // The 清空 line first, then jieguo.a: a clearing the journal did not take
    // clears nothing; one cut after its line is completed at the next start.
    const WriteResult cleared = ctx.draw.clearResults();
    if (!cleared)
        ctx.host.messageBox(cleared.explained(kResultsNotClearedMessage), kOkOnly, QString());
}

}  // namespace quillaro
