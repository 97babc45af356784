#include "gui/dialogs/ResultsWindow.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "gui/stage/AppContext.h"
#include "gui/stage/MainWindow.h"
#include "gui/dialogs/DialogMessages.h"
#include "core/store/ResultsStore.h"
#include "gui/widgets/DesignFont.h"
#include "gui/widgets/Widgets.h"

namespace quillaro {

ResultsWindow::ResultsWindow(MainWindow& window)
    : DesignDialog(QStringLiteral("中奖结果窗口"), QStringLiteral("中奖结果"), QSize(484, 284),
                   window.context().host.screenSize(), &window),
      window_(window) {
    buildDesign();
    for (int slot = 1; slot <= 8; ++slot)
        pictures_[slot - 1]->setPicture(ShownSlotPicture(window_, slot));
    showStoredCounts();
    // A draw goes on under the window (an automatic stop lands while it is
    // open): each win shows as soon as it is stored.
    connect(&window_, &MainWindow::winRecorded, this, &ResultsWindow::showStoredCounts);
}

void ResultsWindow::buildDesign() {
    const QFont heading = DesignFont(QStringLiteral("宋体"), 16, true);
    addLabel(this, QStringLiteral("标签1"), QStringLiteral("奖品"), {4, 0, 104, 24})->setFont(heading);
    addLabel(this, QStringLiteral("标签3"), QStringLiteral("奖品"), {248, 0, 104, 24})->setFont(heading);
    for (QLabel* l : {addLabel(this, QStringLiteral("标签2"), QStringLiteral("已中奖数量"), {115, 0, 104, 24}),
                      addLabel(this, QStringLiteral("标签4"), QStringLiteral("已中奖数量"), {359, 0, 104, 24})}) {
        l->setFont(heading);
        l->setEnabled(false);
    }

    for (int i = 0; i < 8; ++i) {
        const int top = kSlotRowTops[i % 4];
        const bool right = i >= 4;
        pictures_[i] = addSlotPicture(i + 1, right ? 248 : 8);
        won_[i] = addEdit(this, QStringLiteral("编辑框%1").arg(i + 1), QStringLiteral("0"),
                          {right ? 364 : 124, top, 100, 40});
        won_[i]->setFont(DesignFont(QStringLiteral("宋体"), 20, true));
        // Shown, never edited: disabled, yet drawn in the normal dark text
        // colour, since the counts are what this window is opened for.
        won_[i]->setEnabled(false);
        QPalette palette = won_[i]->palette();
        palette.setColor(QPalette::Disabled, QPalette::Text, palette.color(QPalette::Active, QPalette::Text));
        won_[i]->setPalette(palette);
    }

    clear_ = addButton(this, QStringLiteral("按钮1"), QStringLiteral("清空中奖"), {184, 216, 112, 29});
    clear_->setFont(DesignFont(QStringLiteral("宋体"), 16, false));
    connect(clear_, &QPushButton::clicked, this, &ResultsWindow::clearClicked);
}

void ResultsWindow::showStoredCounts() {
    const ProgramFiles& files = window_.context().files;
    // A prize never won shows 0. A results file that is there but cannot be
    // read shows nothing: its counts are not known to be 0.
    bool readable = true;
    const std::array<QString, 8> counts = ResultsStore(files).ReadWonCounts(&readable);
    for (int slot = 1; slot <= 8; ++slot) {
        const QString& count = counts[slot - 1];
        won_[slot - 1]->setText(count.isEmpty() && readable ? QStringLiteral("0") : count);
    }
}

void ResultsWindow::clearClicked() {
    AppContext& ctx = window_.context();
    if (ctx.host.messageBox(kClearQuestion, kOkCancel, kClearCaption) != kAnswerOk)
        return;
    if (const WriteResult cleared = ResultsStore(ctx.files).ClearWonCounts(); !cleared) {
        // Show what the file holds, not zeros it does not hold.
        showStoredCounts();
        ctx.host.messageBox(cleared.explained(kResultsNotClearedMessage), kOkOnly, QString());
        return;
    }
    for (QLineEdit* edit : won_)
        edit->setText(QStringLiteral("0"));
}

}  // namespace quillaro
