#include "gui/stage/MainWindow.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>

#include "gui/stage/AppContext.h"
#include "gui/stage/StageLayout.h"
#include "gui/stage/StageView.h"
#include "gui/stage/SaveNotice.h"
#include "gui/stage/ContextMenu.h"
#include "gui/stage/ExitQuestion.h"
#include "gui/widgets/DesignFont.h"
#include "gui/widgets/DesignName.h"
#include "gui/widgets/DesignTimer.h"
#include "gui/widgets/PictureBox.h"
#include "gui/widgets/PressReporter.h"
#include "gui/widgets/ScaledPictures.h"
#include "gui/widgets/ShapeBox.h"
#include "gui/widgets/TransparentLabel.h"

namespace quillaro {

MainWindow::MainWindow(AppContext& context, QWidget* parent)
    : QWidget(parent), context_(context), quit_([] { QCoreApplication::exit(0); }) {
    buildDesign();
    bindMenu();
    // A background picture still decoding shows the plain window until it
    // is ready.
    connect(&PictureDecoding::instance(), &PictureDecoding::ready, this, [this] {
        if (background_.inProgress && !background_.isDecoding()) {
            background_ = background_.settled();
            showBackground();
        }
    });
}

MainWindow::~MainWindow() {
    // Out of the view first, so that no view holds a window going away.
    view_.reset();
    // What this window owns besides its controls goes first, newest first,
    // while the window is still whole: the behaviours (the draw, the panel,
    // dragging, ...) filter the events of the controls and reach them
    // through this window, and taking the controls down sends events that
    // must not reach a behaviour working on a window half destroyed.
    const QObjectList owned = children();
    QList<QPointer<QObject>> behaviours;
    for (auto it = owned.rbegin(); it != owned.rend(); ++it)
        if (!(*it)->isWidgetType())
            behaviours.append(*it);
    for (const QPointer<QObject>& behaviour : behaviours)
        delete behaviour.data();
}

void MainWindow::buildDesign() {
    setObjectName(QStringLiteral("主窗口"));
    setWindowTitle(kMainWindowCaption);
    // Its dialogs and menus are windows of their own even while a view
    // shows the stage shrunk (StageView.h).
    setWindowFlag(Qt::BypassGraphicsProxyWidget);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(255, 0, 0));
    setPalette(pal);
    // Its own paint covers it all (MainWindow::paintEvent).
    setAttribute(Qt::WA_OpaquePaintEvent);
    resize(778, 677);

    MainControls& c = controls_;
    menu_ = new ContextMenu(this);

    c.mainTitle = Named(new TransparentLabel(QStringLiteral("某某大卖场购物有奖活动"), this), QStringLiteral("透明标签_主标题"));
    c.mainTitle->setGeometry(8, 15, 632, 110);
    c.mainTitle->setFont(DesignFont(QStringLiteral("宋体"), 67, true));
    c.mainTitle->setTextColour(QColor(255, 255, 0));

    c.subtitle = Named(new TransparentLabel(QStringLiteral("--- 现场抽奖仪式 ---"), this), QStringLiteral("透明标签_副标题"));
    c.subtitle->setGeometry(8, 104, 632, 70);
    c.subtitle->setFont(DesignFont(QStringLiteral("宋体"), 40, true));
    c.subtitle->setTextColour(QColor(255, 255, 0));

    c.wheelFrame = Named(new ShapeBox(this), QStringLiteral("外形框1"));
    c.wheelFrame->setGeometry(75, 160, 500, 500);

    c.wheelPicture = Named(new PictureBox(c.wheelFrame), QStringLiteral("图片框_背景"));
    c.wheelPicture->setGeometry(0, 0, 500, 500);

    static const QPoint slotAt[8] = {{132, 69}, {260, 55}, {334, 172}, {347, 268},
                                     {260, 366}, {135, 379}, {60, 264}, {42, 172}};
    for (int i = 0; i < 8; ++i) {
        c.SlotFrames[i] = Named(new PictureBox(c.wheelPicture), QStringLiteral("图片框%1").arg(i + 1));
        c.SlotFrames[i]->setGeometry(QRect(slotAt[i], QSize(106, 65)));
        c.SlotFrames[i]->setCursor(Qt::PointingHandCursor);
        if (i >= 4)
            c.SlotFrames[i]->setPicture(Picture::fromResource(QStringLiteral(":/assets/slot%1.jpg").arg(i + 1)));
    }

    c.startLabel = Named(new TransparentLabel(kStartCaption, c.wheelPicture), QStringLiteral("透明标签_开始"));
    c.stopLabel = Named(new TransparentLabel(kStopCaption, c.wheelPicture), QStringLiteral("透明标签_结束"));
    for (TransparentLabel* l : {c.startLabel, c.stopLabel}) {
        l->setGeometry(205, 192, 96, 112);
        l->setCursor(Qt::PointingHandCursor);
        l->setFont(DesignFont(QStringLiteral("隶书"), 40, false));
        l->setTextColour(QColor(255, 0, 0));
        // In the middle of the wheel's hub, however large the wheel grows.
        l->setHorizontalAlignment(Qt::AlignHCenter);
        l->setVerticallyCentred(true);
    }
    c.stopLabel->hide();

    c.startStopButton = Named(new QPushButton(kStartCaption, c.wheelFrame), QStringLiteral("按钮1"));
    c.startStopButton->setGeometry(80, 616, 40, 32);
    c.startStopButton->hide();
    c.focusKeeper = new DesignTimer(QStringLiteral("时钟2"), 200, c.wheelFrame);
    // The design's two common dialogs are named objects only: the host opens
    // the real file and font dialogs.
    Named(new QObject(c.wheelFrame), QStringLiteral("通用对话框1"));

    c.resultPicture = Named(new PictureBox(this), QStringLiteral("图片框a_结果"));
    c.resultPicture->setGeometry(20, 440, 200, 160);
    c.resultPicture->hide();

    c.stepTimer = new DesignTimer(QStringLiteral("时钟1"), 0, this);
    c.autoStopTimer = new DesignTimer(QStringLiteral("时钟3_自动停止"), 0, this);
    Named(new QObject(this), QStringLiteral("通用对话框_字体设置"));

    // The titles lie above the wheel and the result picture.
    c.mainTitle->raise();
    c.subtitle->raise();
}

void MainWindow::bindMenu() {
    MainControls& c = controls_;
    // Right button on these controls opens the same menu as on the window.
    const QList<PressReporter*> menuOpeners = {c.mainTitle, c.subtitle,   c.wheelFrame, c.wheelPicture,
                                               c.startLabel, c.stopLabel, c.resultPicture};
    for (PressReporter* w : menuOpeners)
        connect(w, &PressReporter::rightButtonDown, this, &MainWindow::openContextMenu);
    for (PictureBox* slot : c.SlotFrames)
        connect(slot, &PressReporter::rightButtonDown, this, &MainWindow::openContextMenu);

    connect(menu_->action(MenuItem::Exit), &QAction::triggered, this, &MainWindow::requestExit);
    connect(menu_->action(MenuItem::FullScreen), &QAction::triggered, this,
            [this] { TellIfNotSaved(context_, ApplyFullScreen(*this), kSettingsNotSavedMessage); });
    connect(menu_->action(MenuItem::Windowed), &QAction::triggered, this,
            [this] { TellIfNotSaved(context_, ApplyWindowed(*this), kSettingsNotSavedMessage); });
    connect(menu_->action(MenuItem::EnlargeWheel), &QAction::triggered, this, [this] { EnlargeWheel(*this); });
}

void MainWindow::setStageView(std::unique_ptr<StageView> view) {
    view_.reset();  // the old view lets go of the window before a new one takes it
    view_ = std::move(view);
}

QWidget* MainWindow::operatorWindow() const {
    return operatorWindow_ && operatorWindow_->isVisible() ? operatorWindow_.data() : nullptr;
}

void MainWindow::openContextMenu() { menu_->openAtCursor(); }

void MainWindow::setBackgroundPicture(const Picture& picture) {
    background_ = picture.settled();
    showBackground();
}

void MainWindow::showBackground() {
    // An opaque picture covers the whole stage (cut to fill it): the plain
    // colour under it is not painted first, which would cost a fill of
    // every repainted area, at each fireworks frame.
    setAttribute(Qt::WA_OpaquePaintEvent, background_.image.isNull() || !background_.image.hasAlphaChannel());
    update();
}

void MainWindow::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    if (background_.image.isNull()) {
        // The plain colour, a rectangle at a time: filled through the
        // repainted area as a clip, Qt splits the fill into spans and hands
        // them to its threads, at every fireworks frame.
        const QColor colour = palette().color(QPalette::Window);
        for (const QRect& rect : event->region())
            painter.fillRect(rect, colour);
        return;
    }
    // Filling the stage with its proportions kept: where the stage's differ
    // from the picture's, the overflow is cut, never stretched.
    painter.drawImage(0, 0, ScaledToBox(background_.image, size(), devicePixelRatioF(), PictureFit::Crop));
}

void MainWindow::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::RightButton)
        openContextMenu();
    QWidget::mousePressEvent(event);
}

void MainWindow::requestExit() { ConfirmExit(context_.host, quit_); }

void MainWindow::closeEvent(QCloseEvent* event) {
    if (ConfirmExit(context_.host, quit_))
        event->accept();
    else
        event->ignore();
}

}  // namespace quillaro
