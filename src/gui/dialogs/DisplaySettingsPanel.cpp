/*
 * Builds the display settings panel as a ShapeBox child of the main window and ties its controls
 * to AppContext::display, so every edit takes effect at once while stored_ keeps the values last
 * saved. open may reparent the panel into a frameless tool window. close compares the live values
 * with stored_ and asks before dropping changes. save checks the rolling speed, writes the
 * settings file and applies the sizes. One event filter pauses the draw's keys while the panel is
 * shown, closes the panel on a press on its close mark, and drags the panel by its frame within
 * bounds.
 */
#include "gui/dialogs/DisplaySettingsPanel.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>

#include "core/draw/StepInterval.h"
#include "core/store/DisplaySettings.h"
#include "core/store/SettingsStore.h"
#include "core/text/TextNumber.h"
#include "gui/stage/AppContext.h"
#include "gui/stage/DrawOnStage.h"
#include "gui/stage/MainWindow.h"
#include "gui/stage/SaveNotice.h"
#include "gui/stage/StageLayout.h"
#include "gui/stage/StageView.h"
#include "gui/widgets/DesignFont.h"
#include "gui/widgets/DesignName.h"
#include "gui/widgets/PictureBox.h"
#include "gui/widgets/ShapeBox.h"
#include "gui/widgets/TransparentLabel.h"

namespace quillaro {

namespace {

// Creates a QLabel, passes it through Named with its design name, and places it at a fixed
// geometry in its parent's coordinates. edit does the same for an empty QLineEdit.
QLabel* label(QWidget* parent, const QString& name, const QString& text, QRect geometry) {
    auto* l = Named(new QLabel(text, parent), name);
    l->setGeometry(geometry);
    return l;
}

QLineEdit* edit(QWidget* parent, const QString& name, QRect geometry) {
    auto* e = Named(new QLineEdit(parent), name);
    e->setGeometry(geometry);
    return e;
}

// The application's palette with every colour set on purpose, so that a
// control given it no longer takes the colours of its parent.
QPalette normalPalette() {
    // Setting each brush to the value it already holds changes no colour. It only marks that role
    // as set in the palette, for every group and every role.
    QPalette palette = QApplication::palette();
    for (int group = 0; group < QPalette::NColorGroups; ++group) {
        for (int role = 0; role < QPalette::NColorRoles; ++role) {
            const auto g = static_cast<QPalette::ColorGroup>(group);
            const auto r = static_cast<QPalette::ColorRole>(role);
            palette.setBrush(g, r, palette.brush(g, r));
        }
    }
    return palette;
}

}  // namespace

// Order matters here. The controls must exist before show fills them, and show runs before
// followControls connects them, so filling the controls writes nothing back into the live
// settings.
DisplaySettingsPanel::DisplaySettingsPanel(MainWindow& window) : QObject(&window), window_(window) {
    setObjectName(QStringLiteral("DisplaySettingsPanel"));
    buildDesign();
    // stored_ starts out equal to the live values, so close asks nothing until a control changes.
    stored_ = window.context().display;
    show(stored_);
    followControls();
    // The filter on the panel handles dragging and the pause on show and hide. The filter on the
    // close label turns a left press into close.
    c_.panel->installEventFilter(this);
    c_.panelClose->installEventFilter(this);
    connect(c_.saveButton, &QPushButton::clicked, this, &DisplaySettingsPanel::save);
    // A right click on this caption opens the main window's own context menu instead of a label
    // menu.
    c_.wheelSizeCaption->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(c_.wheelSizeCaption, &QWidget::customContextMenuRequested, &window, &MainWindow::openContextMenu);
    // A win's banner never covers the open panel.
    connect(&window.context().draw, &DrawModel::phaseChanged, this, [this](DrawPhase phase) {
        // The panel is raised only when the phase becomes Landed and the panel is visible. A
        // hidden panel is left as it is.
        if (phase == DrawPhase::Landed && c_.panel->isVisible())
            c_.panel->raise();
    });
}

void DisplaySettingsPanel::buildDesign() {
    QWidget* stage = &window_;
    // Every control has the stage as an ancestor, so the main window owns and deletes them. Each
    // geometry is in design pixels relative to its parent.
    c_.panel = Named(new ShapeBox(stage), QStringLiteral("外形框2"));
    // The designed 272 × 200 and the win's settings below.
    c_.panel->setGeometry(8, 112, 272, 288);
    c_.panel->setFill(QColor(236, 236, 236), QColor(60, 60, 60));
    // A dialog inside the main window: the normal colours and the design's
    // default font, not the window's red and the larger application font.
    c_.panel->setPalette(normalPalette());
    c_.panel->setFont(DesignDefaultFont());
    c_.panel->hide();
    c_.panelIcon = Named(new PictureBox(c_.panel), QStringLiteral("图片框9"));
    c_.panelIcon->setGeometry(4, 3, 16, 16);
    c_.panelIcon->setPicture(Picture::fromResource(QStringLiteral(":/assets/panel_icon.jpg")));
    c_.panelTitle = Named(new TransparentLabel(QStringLiteral("● 奖项设置"), c_.panel), QStringLiteral("透明标签1"));
    c_.panelTitle->setGeometry(6, -1, 69, 24);
    c_.panelTitle->setTextColour(QColor(0, 0, 128));
    c_.panelTitle->setHorizontalAlignment(Qt::AlignRight);
    // Mouse events pass through the title to the panel underneath, so a press on the title starts
    // a drag.
    c_.panelTitle->setAttribute(Qt::WA_TransparentForMouseEvents);
    // This is only a label: the event filter on it, not a click signal, closes the panel.
    c_.panelClose = label(c_.panel, QStringLiteral("标签8"), QStringLiteral("メ"), {245, 3, 20, 17});
    c_.panelClose->setFont(DesignFont(QString(), 20, true));
    c_.panelClose->setCursor(Qt::PointingHandCursor);
    c_.panelGroup = Named(new QGroupBox(c_.panel), QStringLiteral("分组框1"));
    c_.panelGroup->setGeometry(2, 20, 270, 180);
    QGroupBox* g = c_.panelGroup;
    label(g, QStringLiteral("标签6"), QStringLiteral("奖品图片框大小(像素：宽x高)："), {9, 15, 168, 20});
    c_.pictureWidthEdit = edit(g, QStringLiteral("编辑框_奖品图片宽"), {181, 16, 28, 25});
    label(g, QStringLiteral("标签7"), QStringLiteral("×"), {212, 18, 13, 18});
    c_.pictureHeightEdit = edit(g, QStringLiteral("编辑框_奖品图片高"), {229, 16, 28, 25});
    label(g, QStringLiteral("标签9"), QStringLiteral("设置抽奖滚动速度(默认30毫秒):"), {8, 42, 177, 20});
    c_.speedEdit = edit(g, QStringLiteral("编辑框_滚动速度"), {180, 42, 53, 23});
    // The check box's text carries its whole explanation, since no separate label is placed for
    // it.
    c_.effectsOffBox = Named(new QCheckBox(QStringLiteral("禁用特效(中奖后有3种烟花效果随机播放)"), g),
                             QStringLiteral("选择框_禁用特效"));
    c_.effectsOffBox->setGeometry(8, 69, 254, 16);
    c_.autoStopEdit = edit(g, QStringLiteral("编辑框_自动停止"), {8, 94, 36, 18});
    label(g, QStringLiteral("标签1"), QStringLiteral("秒后自动停止滚动(默认0，需手动停止)"), {48, 89, 214, 24});
    c_.wheelSizeEdit = edit(g, QStringLiteral("编辑框_转盘大小"), {8, 116, 36, 18});
    c_.wheelSizeCaption =
        label(g, QStringLiteral("标签2"), QStringLiteral("转盘大小(默认为0,可填0-4逐渐变大)"), {48, 112, 214, 24});
    c_.saveButton = Named(new QPushButton(QStringLiteral("保存"), g), QStringLiteral("按钮_保存"));
    c_.saveButton->setGeometry(60, 144, 128, 32);
    c_.saveButton->setFont(DesignFont(QStringLiteral("宋体"), 14, false));
    // One pixel below the design's default size: at 12 px the face that
    // stands in for the design's is too wide for "奖品图片框大小(像素：宽x高)：".
    for (QLabel* l : g->findChildren<QLabel*>())
        l->setFont(DesignFont(QString(), 11, false));
    // The check box is not a QLabel, so the loop above misses it; it gets the same 11 px font
    // here.
    c_.effectsOffBox->setFont(DesignFont(QString(), 11, false));

    // Placed at y 200, directly under 分组框1 (which runs from 20 to 200), and it ends at 286, inside
    // the panel's 288 height.
    c_.winGroup = Named(new QGroupBox(c_.panel), QStringLiteral("分组框2"));
    c_.winGroup->setGeometry(2, 200, 270, 86);
    c_.winnerBannerBox =
        Named(new QCheckBox(QStringLiteral("中奖横幅"), c_.winGroup), QStringLiteral("选择框_中奖横幅"));
    c_.winnerBannerBox->setGeometry(8, 8, 110, 20);
    c_.winnerBannerBox->setToolTip(kWinnerBannerToolTip);
    c_.slowLandingBox =
        Named(new QCheckBox(QStringLiteral("减速停止"), c_.winGroup), QStringLiteral("选择框_减速停止"));
    c_.slowLandingBox->setGeometry(130, 8, 110, 20);
    c_.slowLandingBox->setToolTip(kSlowLandingToolTip);
    label(c_.winGroup, QStringLiteral("标签_高亮样式"), QStringLiteral("高亮样式"), {8, 33, 60, 20});
    c_.highlightStyleBox = Named(new QComboBox(c_.winGroup), QStringLiteral("下拉框_高亮样式"));
    // The items are the texts of the enum values, so show and the change handlers convert between
    // text and enum through the same functions.
    c_.highlightStyleBox->addItems(
        {HighlightStyleText(HighlightStyle::Classic), HighlightStyleText(HighlightStyle::Halo)});
    c_.highlightStyleBox->setGeometry(70, 32, 90, 22);
    label(c_.winGroup, QStringLiteral("标签_图片比例"), QStringLiteral("图片比例"), {8, 59, 60, 20});
    c_.pictureFitBox = Named(new QComboBox(c_.winGroup), QStringLiteral("下拉框_图片比例"));
    c_.pictureFitBox->addItems({PictureFitText(PictureFit::Stretch), PictureFitText(PictureFit::Keep),
                                PictureFitText(PictureFit::Crop)});
    c_.pictureFitBox->setGeometry(70, 58, 90, 22);
    c_.pictureFitBox->setToolTip(kPictureFitToolTip);
    // Every widget in this group gets the 11 px design font: labels, check boxes and combo boxes
    // alike.
    for (QWidget* w : c_.winGroup->findChildren<QWidget*>())
        w->setFont(DesignFont(QString(), 11, false));
}

// The combo boxes are set by their text, so a style or fit whose text is not in the list leaves
// the box unchanged.
void DisplaySettingsPanel::show(const DisplaySettings& values) {
    c_.pictureWidthEdit->setText(values.resultPictureWidth);
    c_.pictureHeightEdit->setText(values.resultPictureHeight);
    c_.speedEdit->setText(values.stepInterval);
    c_.effectsOffBox->setChecked(values.effectsOff);
    c_.autoStopEdit->setText(values.autoStop);
    c_.wheelSizeEdit->setText(values.wheelSteps);
    c_.winnerBannerBox->setChecked(values.winnerBanner);
    c_.slowLandingBox->setChecked(values.slowLanding);
    c_.highlightStyleBox->setCurrentText(HighlightStyleText(values.highlightStyle));
    c_.pictureFitBox->setCurrentText(PictureFitText(values.pictureFit));
}

void DisplaySettingsPanel::followControls() {
    // Connects each edit to one DisplaySettings member through a pointer to member, so one helper
    // serves all five text fields. The text is stored exactly as typed; nothing checks it here.
    const auto text = [this](QLineEdit* edit, QString DisplaySettings::*field) {
        connect(edit, &QLineEdit::textChanged, this,
                [this, field](const QString& typed) { window_.context().display.*field = typed; });
    };
    text(c_.pictureWidthEdit, &DisplaySettings::resultPictureWidth);
    text(c_.pictureHeightEdit, &DisplaySettings::resultPictureHeight);
    text(c_.speedEdit, &DisplaySettings::stepInterval);
    text(c_.autoStopEdit, &DisplaySettings::autoStop);
    text(c_.wheelSizeEdit, &DisplaySettings::wheelSteps);
    const auto check = [this](QCheckBox* box, bool DisplaySettings::*field) {
        connect(box, &QCheckBox::toggled, this, [this, field](bool on) { window_.context().display.*field = on; });
    };
    check(c_.effectsOffBox, &DisplaySettings::effectsOff);
    check(c_.winnerBannerBox, &DisplaySettings::winnerBanner);
    check(c_.slowLandingBox, &DisplaySettings::slowLanding);
    connect(c_.highlightStyleBox, &QComboBox::currentTextChanged, this,
            [this](const QString& style) { window_.context().display.highlightStyle = HighlightStyleOf(style); });
    // The pictures show the new fit at once.
    connect(c_.pictureFitBox, &QComboBox::currentTextChanged, this, [this](const QString& fit) {
        window_.context().display.pictureFit = PictureFitOf(fit);
        // The fit is also passed on to ShowPictureFit, so the pictures change before any save.
        ShowPictureFit(window_, PictureFitOf(fit));
    });
}

void DisplaySettingsPanel::open() {
    // A window of its own, at its screen's own size, where the stage is
    // drawn shrunk or the operator has a console on a screen of their own
    // (it then opens there); else inside the stage, as designed.
    setOwnWindow(window_.operatorWindow() || window_.context().host.stageShrink() < 1);
    // The position is clamped again at every opening, because after a switch to or from an own
    // window, or a change of screen, the old position may lie outside the new area.
    moveInside(c_.panel->pos());
    c_.panel->show();
    c_.panel->raise();
    // Only a top-level window can be activated; inside the stage, raising the panel is enough.
    if (c_.panel->isWindow())
        c_.panel->activateWindow();
}

void DisplaySettingsPanel::setOwnWindow(bool own) {
    QWidget* panel = c_.panel;
    // Nothing is reparented when the mode already matches, so placeOnStage_ keeps the position
    // from the last switch.
    if (own == panel->isWindow())
        return;
    if (own) {
        // Where it stood on the stage, as the stage is drawn on the screen.
        placeOnStage_ = panel->pos();
        // With no stage view the factor is taken as 1. On a stage shrunk by 0.5, a panel at (8,
        // 112) goes to (4, 56) of the stage window, mapped to global coordinates.
        const double shrink = window_.stageView() ? window_.context().host.stageShrink() : 1.0;
        const QPoint at = StageWindow(window_).mapToGlobal(
            QPoint(qRound(placeOnStage_.x() * shrink), qRound(placeOnStage_.y() * shrink)));
        // Reparenting with window flags makes the panel a top-level tool window, still owned by
        // the main window. setParent hides a widget, which is why open shows it again afterwards.
        panel->setParent(&window_, Qt::Tool | Qt::FramelessWindowHint | Qt::BypassGraphicsProxyWidget);
        panel->move(at);
    } else {
        // Returned as a child at the stage position it left, in the stage's own coordinates.
        panel->setParent(&window_, Qt::Widget);
        panel->move(placeOnStage_);
    }
}

void DisplaySettingsPanel::close() {
    AppContext& ctx = window_.context();
    // A change made here is never lost without a word: saved, dropped for
    // what is stored, or the panel stays open.
    if (!(ctx.display == stored_)) {
        // A yes answer goes through save, which hides the panel only when the speed is valid;
        // otherwise the panel stays open on the speed field.
        const int answer = ctx.host.messageBox(kPanelUnsavedQuestion, kYesNoCancel, QString());
        if (answer == kAnswerYes) {
            save();
            return;
        }
        if (answer != kAnswerNo)
            return;
        // The controls are put back first. With the connections live, this already rewrites
        // display field by field, and the assignment then makes it equal to stored_ as a whole.
        show(stored_);
        ctx.display = stored_;
    }
    hide();
}

void DisplaySettingsPanel::hide() {
    // Cancels any drag in progress, so a release that the hidden panel never sees leaves nothing
    // pending.
    dragging_ = false;
    c_.panel->hide();
}

void DisplaySettingsPanel::save() {
    AppContext& ctx = window_.context();
    const DisplaySettings& values = ctx.display;
    // A speed the wheel cannot step at is not stored: nothing is, and the
    // panel stays open on the speed to be put right.
    if (!StepIntervalOf(values.stepInterval)) {
        ctx.host.messageBox(kStepIntervalInvalidMessage, kOkOnly, QString());
        c_.speedEdit->setFocus();
        c_.speedEdit->selectAll();
        return;
    }
    SettingsFile settings(ctx.files.settingsFile());
    WriteDisplaySettings(settings, values);
    // The panel is hidden and the sizes are applied before the write's result is checked. A failed
    // write therefore leaves the new values live and shown, while stored_ keeps the old ones, so a
    // later close asks again.
    hide();
    ShowDisplaySizes(window_, values);
    if (const WriteResult saved = settings.save(); !saved)
        ctx.host.messageBox(saved.explained(kSettingsNotSavedMessage), kOkOnly, QString());
    else
        stored_ = values;
}

void DisplaySettingsPanel::moveInside(QPoint topLeft) {
    QWidget* panel = c_.panel;
    // The area is the main window's own rectangle for a child panel, or the screen's available
    // geometry for a panel that is a window of its own.
    QRect area(QPoint(0, 0), window_.size());
    if (panel->isWindow() && panel->screen())
        area = panel->screen()->availableGeometry();
    // Clamps the top-left corner so that the whole panel fits. qMax keeps the upper bound from
    // falling below the lower one when the panel is larger than the area, which pins the panel at
    // the left or top. For example, a 272-wide panel in an 800-wide window can sit at x 0 to 528.
    const int maxX = qMax(area.left(), area.left() + area.width() - panel->width());
    const int maxY = qMax(area.top(), area.top() + area.height() - panel->height());
    panel->move(qBound(area.left(), topLeft.x(), maxX), qBound(area.top(), topLeft.y(), maxY));
}

bool DisplaySettingsPanel::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    // The keyboard belongs to the panel whenever it is shown.
    if (watched == c_.panel && (type == QEvent::ShowToParent || type == QEvent::HideToParent)) {
        if (DrawOnStage* draw = window_.draw())
            draw->pauseKeys(type == QEvent::ShowToParent);
        return false;
    }
    // Only the three mouse events are handled past this point, and the cast below relies on that.
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove && type != QEvent::MouseButtonRelease)
        return false;
    auto* mouse = static_cast<QMouseEvent*>(event);

    // Only a left press closes the panel, and that event is consumed so it goes no further.
    if (watched == c_.panelClose) {
        if (type == QEvent::MouseButtonPress && mouse->button() == Qt::LeftButton) {
            close();
            return true;
        }
        return false;
    }
    if (watched != c_.panel)
        return false;

    // Presses reach the frame itself only where no child control takes them.
    // In the window's units: a shrunk stage moves less than the pointer. A
    // panel of its own moves on its screen.
    const QPoint global = mouse->globalPosition().toPoint();
    // The position is taken in the main window's coordinates for a child panel and in screen
    // coordinates for a panel of its own, which matches the units of pos() in each case.
    const QPoint at = c_.panel->isWindow() ? global : window_.mapFromGlobal(global);
    if (type == QEvent::MouseButtonPress) {
        if (mouse->button() == Qt::LeftButton) {
            dragging_ = true;
            // The drag works from the press. The new top-left is the starting position plus the
            // pointer's offset since the press: pressed at (100, 50) with the panel at (8, 112), a
            // move to (130, 40) puts it at (38, 102) before clamping.
            pressAt_ = at;
            pressPanelPos_ = c_.panel->pos();
        }
    } else if (type == QEvent::MouseMove) {
        // A move without the left button held does not drag, for example when the release went to
        // another widget.
        if (dragging_ && (mouse->buttons() & Qt::LeftButton))
            moveInside(pressPanelPos_ + (at - pressAt_));
    } else if (mouse->button() == Qt::LeftButton) {
        dragging_ = false;
    }
    // Mouse events on the frame are never consumed here, so the panel still receives them.
    return false;
}

}  // namespace quillaro
