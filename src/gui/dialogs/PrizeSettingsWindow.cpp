#include "gui/dialogs/PrizeSettingsWindow.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "gui/stage/AppContext.h"
#include "gui/stage/MainWindow.h"
#include "gui/stage/SaveNotice.h"
#include "core/store/PrizeNames.h"
#include "core/store/SettingsStore.h"
#include "gui/widgets/DesignFont.h"
#include "core/text/TextNumber.h"
#include "gui/widgets/PictureBox.h"

namespace quillaro {

QString UnitCountKey(int slot) { return keys::kUnitCounts[slot - 1].nameText(); }

PrizeSettingsWindow::PrizeSettingsWindow(MainWindow& window)
    : DesignDialog(QStringLiteral("设置窗口"), kPrizeSettingsCaption, QSize(kWindowWidth, 433),
                   window.context().host.windowArea(), &window),
      window_(window) {
    buildDesign();
    load();
}

void PrizeSettingsWindow::buildDesign() {
    const QFont heading = DesignFont(QString(), 16, false);
    for (QLabel* l : {addLabel(this, QStringLiteral("标签1"), QStringLiteral("对应奖品"), {4, 0, 104, 24}),
                      addLabel(this, QStringLiteral("标签5"), QStringLiteral("对应奖品"), {280, 0, 104, 24}),
                      addLabel(this, QStringLiteral("标签2"), QStringLiteral("中奖概率(奖品数量)"), {115, 0, 157, 24}),
                      addLabel(this, QStringLiteral("标签6"), QStringLiteral("中奖概率(奖品数量)"), {391, 0, 157, 24})})
        l->setFont(heading);

    for (int i = 0; i < 8; ++i) {
        const int top = kSlotRowTops[i % 4];
        const bool right = i >= 4;
        pictures_[i] = addSlotPicture(i + 1, right ? 288 : 8);
        // Each row names its prize, over the picture when it has one.
        pictures_[i]->setCaptionOverPicture(true);
        counts_[i] = addEdit(this, QStringLiteral("编辑框%1").arg(i + 1), QString::number(kDesignUnitCounts[i]),
                             {right ? 391 : 115, top, 157, 40});
        counts_[i]->setFont(DesignFont(QStringLiteral("宋体"), 20, true));
    }

    // The names, in two columns right of the designed window: the prizes of
    // the left half (1-4) row by row, then those of the right half (5-8).
    for (QLabel* l : {addLabel(this, QStringLiteral("标签_名称1"), QStringLiteral("左列奖品名称"),
                               {kNameColumnLefts[0], 0, kNameWidth, 24}),
                      addLabel(this, QStringLiteral("标签_名称2"), QStringLiteral("右列奖品名称"),
                               {kNameColumnLefts[1], 0, kNameWidth, 24})})
        l->setFont(heading);
    for (int i = 0; i < 8; ++i) {
        names_[i] = addEdit(this, QStringLiteral("编辑框_名称%1").arg(i + 1), QString(),
                            {kNameColumnLefts[i / 4], kSlotRowTops[i % 4], kNameWidth, 40});
        names_[i]->setFont(DesignFont(QStringLiteral("宋体"), 16, true));
        names_[i]->setPlaceholderText(kPrizeNamePlaceholder.arg(i + 1));
        names_[i]->setToolTip(kPrizeNameToolTip);
        // The prize's row names it as it is typed.
        connect(names_[i], &QLineEdit::textChanged, this, [this, i](const QString& name) {
            pictures_[i]->setCaption(PrizeTitle(i + 1, name.trimmed()));
        });
    }

    quantity_ = new QRadioButton(QStringLiteral("按奖品数量抽奖"), this);
    quantity_->setObjectName(QStringLiteral("单选框1"));
    quantity_->setGeometry(103, 224, 150, 24);
    probability_ = new QRadioButton(QStringLiteral("按概率抽奖"), this);
    probability_->setObjectName(QStringLiteral("单选框2"));
    probability_->setGeometry(327, 224, 150, 24);
    for (QRadioButton* r : {quantity_, probability_})
        r->setFont(heading);

    auto* group = new QGroupBox(QStringLiteral("设置说明"), this);
    group->setObjectName(QStringLiteral("分组框1"));
    group->setGeometry(7, 243, 537, 125);
    // The frame runs through the middle of the caption, as the design draws
    // it, and not below the caption where it would cut through the first
    // line of the explanation at the top of the box.
    group->setStyleSheet(QStringLiteral("QGroupBox#分组框1 { border: 1px solid palette(mid); margin-top: 8px; }"
                                        "QGroupBox#分组框1::title { subcontrol-origin: margin; left: 6px;"
                                        " top: -1px; padding: 0 2px; }"));
    // Qt breaks lines at "\n" alone.
    QLabel* help = addLabel(group, QStringLiteral("标签3"), QString(kDrawModeExplanation).replace(QStringLiteral("\r\n"), QStringLiteral("\n")),
                            {8, 15, 521, 102});
    // At the design's 14 px the face that stands in for 宋体 needs 147 px
    // for the text's seven lines at its own line spacing, and the box has
    // 102; at 11 px it takes six lines and 96 px.
    help->setFont(DesignFont(QStringLiteral("宋体"), 11, false));
    help->setWordWrap(true);
    help->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    confirm_ = addButton(this, QStringLiteral("按钮1"), QStringLiteral("确定"), {223, 372, 112, 29});
    confirm_->setFont(DesignFont(QStringLiteral("宋体"), 16, false));
    // Only a click (or Space on the focused button) saves: Enter in a count
    // box must not save and close the window.
    confirm_->setAutoDefault(false);
    confirm_->setDefault(false);

    connect(quantity_, &QRadioButton::clicked, this, &PrizeSettingsWindow::quantityClicked);
    connect(probability_, &QRadioButton::clicked, this, &PrizeSettingsWindow::probabilityClicked);
    connect(confirm_, &QPushButton::clicked, this, &PrizeSettingsWindow::confirmClicked);
}

void PrizeSettingsWindow::load() {
    for (int slot = 1; slot <= 8; ++slot)
        pictures_[slot - 1]->setPicture(ShownSlotPicture(window_, slot));

    const SettingsFile settings(window_.context().files.settingsFile());
    // The stored counts replace the design values only when slot 1 has one.
    if (!settings.read(keys::kUnitCounts[0]).isEmpty()) {
        for (int slot = 1; slot <= 8; ++slot)
            counts_[slot - 1]->setText(settings.read(keys::kUnitCounts[slot - 1]));
    }
    for (int slot = 1; slot <= 8; ++slot) {
        const QString name = PrizeName(settings, slot);
        names_[slot - 1]->setText(name);
        pictures_[slot - 1]->setCaption(PrizeTitle(slot, name));
    }
    showStoredMode();
}

void PrizeSettingsWindow::showStoredMode() {
    // Radio buttons of one window exclude each other: checking one unchecks
    // the other.
    buttonOf(DrawModeOf(SettingsFile(window_.context().files.settingsFile())))->setChecked(true);
}

QRadioButton* PrizeSettingsWindow::buttonOf(DrawMode mode) const {
    return mode == DrawMode::ByProbability ? probability_ : quantity_;
}

void PrizeSettingsWindow::quantityClicked() { storeMode(DrawMode::ByQuantity); }

void PrizeSettingsWindow::probabilityClicked() { storeMode(DrawMode::ByProbability); }

void PrizeSettingsWindow::storeMode(DrawMode mode) {
    AppContext& ctx = window_.context();
    buttonOf(mode)->setChecked(true);
    if (const WriteResult saved = WriteSetting(ctx.files.settingsFile(), keys::kDrawMode, DrawModeText(mode)); !saved) {
        // The draw goes by what is stored: show that, not the click.
        ctx.host.messageBox(saved.explained(kSettingsNotSavedMessage), kOkOnly, QString());
        showStoredMode();
    }
}

void PrizeSettingsWindow::confirmClicked() {
    AppContext& ctx = window_.context();
    // Every count must be a number of units before anything is stored: a
    // count in words would be read as 0 and its prize never drawn.
    std::array<int32_t, 8> counts{};
    for (int slot = 1; slot <= 8; ++slot) {
        const std::optional<int32_t> count = ParseUnitCount(counts_[slot - 1]->text());
        if (!count) {
            ctx.host.messageBox(kUnitCountInvalidMessage, kOkOnly, kDrawCaption);
            counts_[slot - 1]->setFocus();
            counts_[slot - 1]->selectAll();
            return;
        }
        counts[slot - 1] = *count;
    }
    // A station of a shared campaign edits it for every station: the server
    // takes it first, and a refusal leaves everything as it was.
    if (ctx.stock && ctx.stock->enabled()) {
        std::array<QString, 8> names;
        std::array<qint64, 8> quantities{};
        for (int slot = 1; slot <= 8; ++slot) {
            names[slot - 1] = names_[slot - 1]->text().trimmed();
            quantities[slot - 1] = counts[slot - 1];
        }
        const QString refused = ctx.stock->savePrizesNow(names, quantities,
                                                         probability_->isChecked() ? DrawMode::ByProbability
                                                                                   : DrawMode::ByQuantity);
        if (!refused.isEmpty()) {
            ctx.host.messageBox(kSharedUnreachable + refused, kOkOnly, kDrawCaption);
            return;
        }
    }
    SettingsFile settings(ctx.files.settingsFile());
    // Stored in ASCII digits ("５０" as "50"); an empty box stays empty.
    for (int slot = 1; slot <= 8; ++slot) {
        const bool empty = counts_[slot - 1]->text().trimmed().isEmpty();
        settings.set(keys::kUnitCounts[slot - 1], empty ? QString() : QString::number(counts[slot - 1]));
    }
    for (int slot = 1; slot <= 8; ++slot)
        settings.set(keys::kPrizeNames[slot - 1], names_[slot - 1]->text().trimmed());
    if (const WriteResult saved = settings.save(); !saved) {
        // Nothing is claimed and the window stays open with what was typed.
        ctx.host.messageBox(saved.explained(kSettingsNotSavedMessage), kOkOnly, QString());
        return;
    }
    ctx.draw.setSlotCounts(counts);
    for (int slot = 1; slot <= 8; ++slot)
        window_.controls().SlotFrames[slot - 1]->setCaption(names_[slot - 1]->text().trimmed());
    ctx.host.messageBox(kSavedMessage, kOkOnly, QString());
    done(QDialog::Accepted);
}

}  // namespace quillaro
