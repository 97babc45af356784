#include "gui/dialogs/DisplaySettingsPanel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>

#include "gui/stage/AppContext.h"
#include "gui/stage/StageLayout.h"
#include "gui/stage/DrawOnStage.h"
#include "gui/stage/MainWindow.h"
#include "gui/stage/SaveNotice.h"
#include "core/draw/StepInterval.h"
#include "core/store/SettingsStore.h"
#include "gui/widgets/DesignTimer.h"
#include "core/text/TextNumber.h"
#include "gui/widgets/PictureBox.h"
#include "gui/widgets/ShapeBox.h"

namespace quillaro {

namespace {

// The same bound start-up puts on a stored picture size.
constexpr int kMaxPictureExtent = 1000000;

int pictureExtent(const QString& text) { return qBound(0, TextToInt(text), kMaxPictureExtent); }

}  // namespace

DisplaySettingsPanel::DisplaySettingsPanel(MainWindow& window) : QObject(&window), window_(window) {
    setObjectName(QStringLiteral("DisplaySettingsPanel"));
    MainControls& c = window.controls();
    c.panel->installEventFilter(this);
    c.panelClose->installEventFilter(this);
    connect(c.saveButton, &QPushButton::clicked, this, &DisplaySettingsPanel::save);
}

void DisplaySettingsPanel::open() {
    MainControls& c = window_.controls();
    moveInside(c.panel->pos());
    c.panel->show();
    c.panel->raise();
    if (DrawOnStage* draw = window_.draw())
        draw->pauseKeys(true);
}

void DisplaySettingsPanel::close() {
    MainControls& c = window_.controls();
    dragging_ = false;
    c.panel->hide();
    if (DrawOnStage* draw = window_.draw())
        draw->pauseKeys(false);
}

void DisplaySettingsPanel::save() {
    AppContext& ctx = window_.context();
    MainControls& c = window_.controls();
    // A speed the wheel cannot step at is not stored: nothing is, and the
    // panel stays open on the speed to be put right.
    if (!StepIntervalOf(c.speedEdit->text())) {
        ctx.host.messageBox(kStepIntervalInvalidMessage, kOkOnly, QString());
        c.speedEdit->setFocus();
        c.speedEdit->selectAll();
        return;
    }
    SettingsFile settings(ctx.files.settingsFile());
    settings.set(keys::kResultPictureHeight, c.pictureHeightEdit->text());
    c.resultPicture->resize(c.resultPicture->width(), pictureExtent(c.pictureHeightEdit->text()));
    settings.set(keys::kResultPictureWidth, c.pictureWidthEdit->text());
    c.resultPicture->resize(pictureExtent(c.pictureWidthEdit->text()), c.resultPicture->height());
    settings.set(keys::kStepInterval, c.speedEdit->text());
    settings.set(keys::kEffectsOff, TruthToText(c.effectsOffBox->isChecked()));
    settings.set(keys::kAutoStop, c.autoStopEdit->text());
    settings.set(keys::kWinnerBanner, TruthToText(c.winnerBannerBox->isChecked()));
    settings.set(keys::kSlowLanding, TruthToText(c.slowLandingBox->isChecked()));
    settings.set(keys::kHighlightStyle, c.highlightStyleBox->currentText());
    close();
    settings.set(keys::kWheelSteps, c.wheelSizeEdit->text());

    // From the base layout, so that saving the same size twice gives the
    // same wheel.
    ApplyWheelLayout(window_, BaseWheelLayout());
    EnlargeWheelTimes(window_, TextToInt(c.wheelSizeEdit->text()));
    RoundWheel(c.wheelFrame, 1000);

    if (const WriteResult saved = settings.save(); !saved)
        ctx.host.messageBox(saved.explained(kSettingsNotSavedMessage), kOkOnly, QString());
}

void DisplaySettingsPanel::moveInside(QPoint topLeft) {
    QWidget* panel = window_.controls().panel;
    const int maxX = qMax(0, window_.width() - panel->width());
    const int maxY = qMax(0, window_.height() - panel->height());
    panel->move(qBound(0, topLeft.x(), maxX), qBound(0, topLeft.y(), maxY));
}

bool DisplaySettingsPanel::eventFilter(QObject* watched, QEvent* event) {
    MainControls& c = window_.controls();
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove && type != QEvent::MouseButtonRelease)
        return false;
    auto* mouse = static_cast<QMouseEvent*>(event);

    if (watched == c.panelClose) {
        if (type == QEvent::MouseButtonPress && mouse->button() == Qt::LeftButton) {
            close();
            return true;
        }
        return false;
    }
    if (watched != c.panel)
        return false;

    // Presses reach the frame itself only where no child control takes them.
    // In the window's units: a shrunk stage moves less than the pointer.
    const QPoint at = window_.mapFromGlobal(mouse->globalPosition().toPoint());
    if (type == QEvent::MouseButtonPress) {
        if (mouse->button() == Qt::LeftButton) {
            dragging_ = true;
            pressAt_ = at;
            pressPanelPos_ = c.panel->pos();
        }
    } else if (type == QEvent::MouseMove) {
        if (dragging_ && (mouse->buttons() & Qt::LeftButton))
            moveInside(pressPanelPos_ + (at - pressAt_));
    } else if (mouse->button() == Qt::LeftButton) {
        dragging_ = false;
    }
    return false;
}

}  // namespace quillaro
