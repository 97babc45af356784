#include "gui/draw/RollingDraw.h"

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QPushButton>
#include <algorithm>
#include <limits>
#include <utility>

#include "gui/stage/AppContext.h"
#include "gui/stage/MainWindow.h"
#include "core/draw/DrawEngine.h"
#include "core/draw/DrawMessages.h"
#include "core/draw/DrawRecords.h"
#include "core/draw/SlowLanding.h"
#include "core/draw/StepInterval.h"
#include "core/shared/StationStock.h"
#include "gui/draw/Fireworks.h"
#include "gui/draw/MeasureLog.h"
#include "gui/draw/WinnerBanner.h"
#include "gui/stage/ContextMenu.h"
#include "gui/widgets/DesignTimer.h"
#include "core/text/TextNumber.h"
#include "gui/draw/HaloFrame.h"
#include "gui/widgets/PictureBox.h"
#include "gui/widgets/PressReporter.h"
#include "gui/widgets/ShapeBox.h"
#include "gui/widgets/TransparentLabel.h"

namespace quillaro {

namespace {
// The design interval of the focus keeper (时钟2).
constexpr int kFocusKeeperInterval = 200;
constexpr int kFirstBudget = 100000;
constexpr int kLastBudget = 130000;
}  // namespace

RollingDraw::RollingDraw(MainWindow& window)
    : QObject(&window),
      window_(window),
      context_(window.context()),
      controls_(window.controls()),
      model_(context_.draw),
      engine_(std::make_unique<DrawEngine>(model_.state(), context_.files, context_.host)) {
    setObjectName(QStringLiteral("RollingDraw"));
    window.setDraw(this);
    banner_ = new WinnerBanner(&window);
    banner_->setAvoid(controls_.wheelFrame);
    halo_ = new HaloFrame(controls_.wheelPicture);
    // Over the slots, under the start and stop labels.
    halo_->stackUnder(controls_.startLabel);
    auto* fireworks = new FireworksPlayer(&window, context_.host, this);
    // The fireworks play around what shows the win: the banner, the result
    // picture and, once landed, the winning slot with its halo.
    fireworks->setKeepClear([this]() -> std::vector<QWidget*> {
        std::vector<QWidget*> clear{banner_, controls_.resultPicture};
        const int slot = model_.state().HighlightSlot;
        if (model_.phase() == DrawPhase::Landed && slot >= 1 && slot <= 8)
            clear.insert(clear.end(), {controls_.SlotFrames[slot - 1], halo_});
        return clear;
    });
    setFireworks([fireworks] { fireworks->ShowFireworks(); }, [fireworks] { fireworks->closeFireworks(); });
    QFile sound(QStringLiteral(":/assets/win.wav"));
    if (sound.open(QIODevice::ReadOnly))
        winSound_ = sound.readAll();

    MainControls& c = controls_;
    connect(c.startStopButton, &QPushButton::clicked, this, &RollingDraw::StartStopToggle);
    connect(c.startLabel, &PressReporter::leftButtonDown, this, &RollingDraw::startLabelPressed);
    connect(c.stopLabel, &PressReporter::leftButtonDown, this, &RollingDraw::stopLabelPressed);
    connect(c.stepTimer, &DesignTimer::tick, this, &RollingDraw::StepTick);
    connect(c.autoStopTimer, &DesignTimer::tick, this, &RollingDraw::stopLabelPressed);
    connect(&model_, &DrawModel::phaseChanged, this, &RollingDraw::showPhase);
    if (context_.stock)
        connect(context_.stock.get(), &StationStock::claimed, this, &RollingDraw::serverAnswered);
    // The focus keeper gives the hidden button the keyboard focus, as
    // designed; the keys themselves are caught below, since a hidden button
    // cannot hold the focus.
    connect(c.focusKeeper, &DesignTimer::tick, c.startStopButton, [b = c.startStopButton] { b->setFocus(); });
    qApp->installEventFilter(this);

    stepLog_ = OpenMeasureLog("QUILLARO_STEP_LOG");
}

RollingDraw::~RollingDraw() {
    if (qApp)
        qApp->removeEventFilter(this);
    if (window_.draw() == this)
        window_.setDraw(nullptr);
}

Picture RollingDraw::slotPicture(int slot) const {
    if (slot < 1 || slot > 8)
        return Picture();
    const Picture& shown = controls_.SlotFrames[slot - 1]->picture();
    const DrawState& g = model_.state();
    if (shown.isEmpty() && g.HighlightSlot == slot)
        return g.SavedPicture;
    return shown;
}

void RollingDraw::forgetSavedPicture() { model_.state().SavedPicture = Picture(); }

void RollingDraw::pauseKeys(bool paused) {
    // The interval rule of the design's timers: 0 stops the focus keeper.
    controls_.focusKeeper->setInterval(paused ? 0 : kFocusKeeperInterval);
    keysPaused_ = paused;
}

void RollingDraw::setFireworks(std::function<void()> show, std::function<void()> close) {
    showFireworks_ = std::move(show);
    closeFireworks_ = std::move(close);
}

void RollingDraw::StartStopToggle() {
    MainControls& c = controls_;
    DrawState& g = model_.state();
    const DisplaySettings& display = context_.display;
    // The prize is drawn and on its way: nothing is drawn again.
    if (model_.phase() == DrawPhase::Slowing)
        return;
    // Anything but a rolling wheel starts; a start press takes the last
    // win's banner away.
    const bool starting = !model_.rolling();
    if (starting)
        banner_->hide();
    c.resultPicture->show();
    if (closeFireworks_)
        closeFireworks_();
    // The server is asked for this press's landing already: the wheel rolls
    // on until it answers.
    if (claiming_)
        return;
    // An empty box: say so and change nothing else.
    if (!sharedDraw() ? engine_->RebuildPool() == 0 : sharedBoxEmpty(starting)) {
        c.resultPicture->hide();
        context_.host.messageBox(kEmptyBoxMessage, kEmptyBoxStyle, kDrawCaption);
        return;
    }
    if (!starting && sharedDraw()) {
        askServerForLanding();
        return;
    }
    c.startLabel->hide();
    c.stopLabel->show();
    if (starting) {
        model_.setPhase(DrawPhase::Rolling);
        if (window_.menu().action(MenuItem::MusicOn)->isChecked())
            context_.host.playMusicLoop(context_.files.musicFile());
        ResetHighlight();
        // The highlight's look for this draw; the last win's marks go.
        style_ = display.highlightStyle;
        halo_->showOver(nullptr);
        for (PictureBox* slot : c.SlotFrames)
            slot->setDimmed(false);
        // A speed that is no usable interval rolls at the design speed:
        // otherwise a stopped draw would wait for a landing step for ever.
        c.stepTimer->setInterval(StepIntervalOf(display.stepInterval).value_or(kDesignStepInterval));
        // Every draw rolls its full time: the countdown starts afresh at each
        // start, whatever an earlier draw left of it ("0" or less: none).
        c.autoStopTimer->setInterval(0);
        c.autoStopTimer->setInterval(TruncateToInt(TextToNumber(display.autoStop) * 1000.0));
        c.SlotFrames[0]->setBorder(PictureBox::Border::Raised);
        engine_->SeedRandom();
        g.StepBudget = static_cast<int32_t>(engine_->RandomInRange(kFirstBudget, kLastBudget));
        c.resultPicture->setPicture(Picture());
        c.resultPicture->setCaption(QString());
    } else {
        stopRolling();
    }
}

void RollingDraw::stopRolling() {
    MainControls& c = controls_;
    const DisplaySettings& display = context_.display;
    // Stop: the next step lands. The countdown belonged to this draw; it
    // never reaches a later one.
    model_.state().StepBudget = 1;
    c.autoStopTimer->setInterval(0);
    context_.host.stopSound();
    model_.setPhase(DrawPhase::Stopping);
    if (display.slowLanding) {
        // The fireworks wait for the landing they celebrate.
        startSlowing();
    } else if (!display.effectsOff && showFireworks_) {
        showFireworks_();
    }
}

bool RollingDraw::sharedDraw() const {
    return context_.stock && context_.stock->enabled() && !model_.rehearsal();
}

bool RollingDraw::sharedBoxEmpty(bool starting) {
    // By probability the box is this station's own, as without a server.
    if (engine_->mode() == DrawMode::ByProbability)
        return engine_->RebuildPool() == 0;
    // By quantity the campaign's: a start press goes by the campaign as last
    // heard, and has it read again (another station may have added units);
    // a stop press always asks the server.
    if (!starting)
        return false;
    StationStock& stock = *context_.stock;
    const bool empty = stock.campaign() && stock.campaign()->mode == DrawMode::ByQuantity &&
                       stock.campaign()->unitsLeft() == 0;
    stock.refresh();
    return empty;
}

void RollingDraw::askServerForLanding() {
    // By probability the prize is drawn here and the server records it; by
    // quantity the server's box is drawn from, under its lock.
    int drawnHere = 0;
    if (engine_->mode() == DrawMode::ByProbability) {
        drawnHere = engine_->DrawWinner();
        if (drawnHere < 1 || drawnHere > 8)
            return;
    }
    claiming_ = true;
    controls_.autoStopTimer->setInterval(0);
    context_.stock->claim(static_cast<int32_t>(context_.host.uptimeMs()), drawnHere);
}

void RollingDraw::serverAnswered(const SharedResult<SharedLanding>& result) {
    if (!claiming_)
        return;
    claiming_ = false;
    if (!model_.rolling())
        return;
    // Nothing landed: the wheel rolls on, and the next press asks again.
    if (!result) {
        context_.host.messageBox(kSharedUnreachable + result.error, kNotSavedStyle, kDrawCaption);
        return;
    }
    if (result.value->slot < 1 || result.value->slot > 8) {
        controls_.resultPicture->hide();
        context_.host.messageBox(kEmptyBoxMessage, kEmptyBoxStyle, kDrawCaption);
        return;
    }
    // The win is on the server: it lands, whatever else happens. Its line
    // in this station's journal says what the campaign has left of it.
    serverWinner_ = result.value->slot;
    serverLeft_ = result.value->prizeLeft;
    stopRolling();
}

int RollingDraw::drawWinner() {
    if (serverWinner_ != 0) {
        const int winner = serverWinner_;
        serverWinner_ = 0;
        return winner;
    }
    return engine_->DrawWinner();
}

void RollingDraw::startSlowing() {
    DrawState& g = model_.state();
    // Drawn now, from the box as this press left it (or by the server).
    const int winner = drawWinner();
    if (winner < 1 || winner > 8)
        return;  // the box was checked non-empty just before; land at the next step as usual
    slowWinner_ = winner;
    slowPlan_ = SlowLandingIntervals(g.HighlightSlot, winner, controls_.stepTimer->interval());
    slowStepsDone_ = 0;
    model_.setPhase(DrawPhase::Slowing);
    g.StepBudget = static_cast<int32_t>(slowPlan_.size());
    controls_.stepTimer->setInterval(slowPlan_.front());
}

void RollingDraw::ResetHighlight() {
    DrawState& g = model_.state();
    // Only the classic highlight takes the picture out of its slot.
    if (g.HighlightSlot >= 1 && g.HighlightSlot <= 8 && style_ == HighlightStyle::Classic) {
        window_.controls().SlotFrames[g.HighlightSlot - 1]->setPicture(g.SavedPicture);
        window_.controls().SlotFrames[g.HighlightSlot - 1]->setCaptionShown(true);
    }
    g.HighlightSlot = 0;
    g.StepBudget = 0;
    g.SavedPicture = Picture();
}

void RollingDraw::StepTick() {
    MainControls& c = controls_;
    DrawState& g = model_.state();
    const bool slowing = model_.phase() == DrawPhase::Slowing;
    if (stepLog_)
        stepLog_->write(QByteArray::number(context_.host.uptimeMs()) + '\n');
    // A draw nobody stops ends as an automatic stop would, so that the
    // landing still draws its prize from the box.
    if (model_.rolling() && g.StepBudget == 1) {
        g.StepBudget = 0;
        stopLabelPressed();
        return;
    }
    // One step fewer to go. (A wheel left rolling with an empty box counts
    // down past zero; it stops counting rather than overflow.)
    if (g.StepBudget > std::numeric_limits<int32_t>::min())
        g.StepBudget -= 1;
    if (g.StepBudget == 0) {
        c.startLabel->show();
        c.stopLabel->hide();
    }
    // The highlight moves on one slot, or after a stop straight to the
    // winner; while slowing, one slot a step onto the prize already drawn.
    g.HighlightSlot = g.HighlightSlot % 8 + 1;
    const int left = g.HighlightSlot == 1 ? 8 : g.HighlightSlot - 1;
    if (slowing) {
        // The plan's last step reaches the prize drawn at the press; what
        // lands is that prize whatever the steps did.
        ++slowStepsDone_;
        if (g.StepBudget == 0)
            g.HighlightSlot = slowWinner_;
    } else if (!model_.rolling()) {
        const int winner = drawWinner();
        if (winner >= 1 && winner <= 8)
            g.HighlightSlot = winner;
    }
    // The slot left behind shows its picture file again. A large photo not
    // yet decoded shows nothing here and in the result until it is ready:
    // the step never waits for it.
    PictureBox* leftBox = window_.controls().SlotFrames[left - 1];
    leftBox->setBorder(PictureBox::Border::None);
    leftBox->setPicture(Picture::fromFileWithoutWaiting(context_.files.prizePicture(left)));
    leftBox->setCaptionShown(true);
    PictureBox* lit = window_.controls().SlotFrames[g.HighlightSlot - 1];
    g.SavedPicture = lit->picture();
    if (style_ == HighlightStyle::Classic) {
        // A raised border round an empty slot, its picture (or name) moved
        // to the result.
        lit->setBorder(PictureBox::Border::Raised);
        lit->setPicture(Picture());
        lit->setCaptionShown(false);
    } else {
        // The slot keeps its picture, enlarged in the glowing frame.
        halo_->showOver(lit);
    }
    c.resultPicture->setPicture(g.SavedPicture);
    c.resultPicture->setCaption(lit->caption());
    if (g.StepBudget == 0)
        land();
    else if (slowing && slowStepsDone_ < slowPlan_.size())
        c.stepTimer->setInterval(slowPlan_[slowStepsDone_]);
}

void RollingDraw::land() {
    MainControls& c = controls_;
    DrawState& g = model_.state();
    const DisplaySettings& display = context_.display;
    c.stepTimer->setInterval(0);
    const bool landedSlowly = model_.phase() == DrawPhase::Slowing;
    PictureBox* winner = c.SlotFrames[g.HighlightSlot - 1];
    winner->setPicture(g.SavedPicture);
    winner->setCaptionShown(true);
    if (style_ == HighlightStyle::Halo) {
        // The winner keeps its glow; the others step back.
        for (PictureBox* slot : c.SlotFrames)
            slot->setDimmed(slot != winner);
    }
    if (display.winnerBanner && !winner->caption().isEmpty())
        banner_->showFor(winner->caption());
    model_.setPhase(DrawPhase::Landed);
    if (landedSlowly && !display.effectsOff && showFireworks_)
        showFireworks_();
    context_.host.playWave(winSound_);
    // A rehearsal uses up nothing; a real win goes into the journal and then
    // into jieguo.a. A win the journal did not take is not counted, so that
    // the two always agree.
    const WriteResult recorded = model_.recordLanding(g.HighlightSlot, std::exchange(serverLeft_, std::nullopt));
    if (!recorded)
        context_.host.messageBox(recorded.explained(model_.rehearsal() ? kJournalNotSavedMessage : kWinNotSavedMessage),
                                 kNotSavedStyle, kDrawCaption);
}

void RollingDraw::startLabelPressed() {
    if (!model_.underWay())
        StartStopToggle();
}

void RollingDraw::stopLabelPressed() {
    if (model_.underWay())
        StartStopToggle();
    controls_.autoStopTimer->setInterval(0);
}

void RollingDraw::keyboardPress() {
    const DrawPhase phase = model_.phase();
    if (phase != DrawPhase::Stopping && phase != DrawPhase::Slowing)
        StartStopToggle();
}

void RollingDraw::operatorPress(bool byKey) {
    if (!(byKey && keysPaused_))
        keyboardPress();
}

void RollingDraw::showPhase(DrawPhase phase) {
    QPushButton* button = controls_.startStopButton;
    button->setText(model_.underWay() ? kStopCaption : kStartCaption);
    button->setEnabled(phase != DrawPhase::Stopping && phase != DrawPhase::Slowing);
}

bool RollingDraw::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress)
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    switch (key->key()) {
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        break;
    default:
        return false;
    }
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || widget->window() != &window_ || keysPaused_)
        return false;
    if (!key->isAutoRepeat())
        keyboardPress();
    return true;
}

}  // namespace quillaro
