#include "gui/stage/MainWindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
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
#include "gui/widgets/DesignTimer.h"
#include "gui/widgets/Widgets.h"

namespace quillaro {

namespace {

template <typename W>
W* named(W* widget, const QString& name) {
    widget->setObjectName(name);
    return widget;
}

QLabel* label(QWidget* parent, const QString& name, const QString& text, QRect geometry) {
    auto* l = named(new QLabel(text, parent), name);
    l->setGeometry(geometry);
    return l;
}

QLineEdit* edit(QWidget* parent, const QString& name, const QString& text, QRect geometry) {
    auto* e = named(new QLineEdit(text, parent), name);
    e->setGeometry(geometry);
    return e;
}

// The application's palette with every colour set on purpose, so that a
// control given it no longer takes the colours of its parent.
QPalette normalPalette() {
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

MainWindow::MainWindow(AppContext& context, QWidget* parent)
    : QWidget(parent), context_(context), quit_([] { QCoreApplication::exit(0); }) {
    buildDesign();
    bindMenu();
    // A background picture still decoding shows the plain window until it
    // is ready.
    connect(&PictureDecoding::instance(), &PictureDecoding::ready, this, [this] {
        if (background_.inProgress && !background_.isDecoding()) {
            background_ = background_.settled();
            update();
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
    resize(778, 677);

    MainControls& c = controls_;
    menu_ = new ContextMenu(this);

    c.mainTitle = named(new TransparentLabel(QStringLiteral("某某大卖场购物有奖活动"), this), QStringLiteral("透明标签_主标题"));
    c.mainTitle->setGeometry(8, 15, 632, 110);
    c.mainTitle->setFont(DesignFont(QStringLiteral("宋体"), 67, true));
    c.mainTitle->setTextColour(QColor(255, 255, 0));

    c.subtitle = named(new TransparentLabel(QStringLiteral("--- 现场抽奖仪式 ---"), this), QStringLiteral("透明标签_副标题"));
    c.subtitle->setGeometry(8, 104, 632, 70);
    c.subtitle->setFont(DesignFont(QStringLiteral("宋体"), 40, true));
    c.subtitle->setTextColour(QColor(255, 255, 0));

    c.wheelFrame = named(new ShapeBox(this), QStringLiteral("外形框1"));
    c.wheelFrame->setGeometry(75, 160, 500, 500);

    c.wheelPicture = named(new PictureBox(c.wheelFrame), QStringLiteral("图片框_背景"));
    c.wheelPicture->setGeometry(0, 0, 500, 500);

    static const QPoint slotAt[8] = {{132, 69}, {260, 55}, {334, 172}, {347, 268},
                                     {260, 366}, {135, 379}, {60, 264}, {42, 172}};
    for (int i = 0; i < 8; ++i) {
        c.SlotFrames[i] = named(new PictureBox(c.wheelPicture), QStringLiteral("图片框%1").arg(i + 1));
        c.SlotFrames[i]->setGeometry(QRect(slotAt[i], QSize(106, 65)));
        c.SlotFrames[i]->setCursor(Qt::PointingHandCursor);
        if (i >= 4)
            c.SlotFrames[i]->setPicture(Picture::fromResource(QStringLiteral(":/assets/slot%1.jpg").arg(i + 1)));
    }

    c.startLabel = named(new TransparentLabel(QStringLiteral("开始"), c.wheelPicture), QStringLiteral("透明标签_开始"));
    c.stopLabel = named(new TransparentLabel(QStringLiteral("停止"), c.wheelPicture), QStringLiteral("透明标签_结束"));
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

    c.startStopButton = named(new QPushButton(QStringLiteral("开始"), c.wheelFrame), QStringLiteral("按钮1"));
    c.startStopButton->setGeometry(80, 616, 40, 32);
    c.startStopButton->hide();
    c.focusKeeper = new DesignTimer(QStringLiteral("时钟2"), 200, c.wheelFrame);
    c.fileDialog = named(new QObject(c.wheelFrame), QStringLiteral("通用对话框1"));

    c.resultPicture = named(new PictureBox(this), QStringLiteral("图片框a_结果"));
    c.resultPicture->setGeometry(20, 440, 200, 160);
    c.resultPicture->hide();

    // The display settings panel.
    c.panel = named(new ShapeBox(this), QStringLiteral("外形框2"));
    // The designed 272 × 200 and the win's settings below.
    c.panel->setGeometry(8, 112, 272, 262);
    c.panel->setFill(QColor(236, 236, 236), QColor(60, 60, 60));
    // A dialog inside the main window: the normal colours and the design's
    // default font, not the window's red and the larger application font.
    c.panel->setPalette(normalPalette());
    c.panel->setFont(DesignDefaultFont());
    c.panel->hide();
    c.panelIcon = named(new PictureBox(c.panel), QStringLiteral("图片框9"));
    c.panelIcon->setGeometry(4, 3, 16, 16);
    c.panelIcon->setPicture(Picture::fromResource(QStringLiteral(":/assets/panel_icon.jpg")));
    c.panelTitle = named(new TransparentLabel(QStringLiteral("● 奖项设置"), c.panel), QStringLiteral("透明标签1"));
    c.panelTitle->setGeometry(6, -1, 69, 24);
    c.panelTitle->setTextColour(QColor(0, 0, 128));
    c.panelTitle->setHorizontalAlignment(Qt::AlignRight);
    c.panelTitle->setAttribute(Qt::WA_TransparentForMouseEvents);
    c.panelClose = label(c.panel, QStringLiteral("标签8"), QStringLiteral("メ"), {245, 3, 20, 17});
    c.panelClose->setFont(DesignFont(QString(), 20, true));
    c.panelClose->setCursor(Qt::PointingHandCursor);
    c.panelGroup = named(new QGroupBox(c.panel), QStringLiteral("分组框1"));
    c.panelGroup->setGeometry(2, 20, 270, 180);
    QGroupBox* g = c.panelGroup;
    label(g, QStringLiteral("标签6"), QStringLiteral("奖品图片框大小(像素：宽x高)："), {9, 15, 168, 20});
    c.pictureWidthEdit = edit(g, QStringLiteral("编辑框_奖品图片宽"), QStringLiteral("200"), {181, 16, 28, 25});
    label(g, QStringLiteral("标签7"), QStringLiteral("×"), {212, 18, 13, 18});
    c.pictureHeightEdit = edit(g, QStringLiteral("编辑框_奖品图片高"), QStringLiteral("160"), {229, 16, 28, 25});
    label(g, QStringLiteral("标签9"), QStringLiteral("设置抽奖滚动速度(默认30毫秒):"), {8, 42, 177, 20});
    c.speedEdit = edit(g, QStringLiteral("编辑框_滚动速度"), QStringLiteral("30"), {180, 42, 53, 23});
    c.effectsOffBox = named(new QCheckBox(QStringLiteral("禁用特效(中奖后有3种烟花效果随机播放)"), g),
                            QStringLiteral("选择框_禁用特效"));
    c.effectsOffBox->setGeometry(8, 69, 254, 16);
    c.autoStopEdit = edit(g, QStringLiteral("编辑框_自动停止"), QStringLiteral("0"), {8, 94, 36, 18});
    label(g, QStringLiteral("标签1"), QStringLiteral("秒后自动停止滚动(默认0，需手动停止)"), {48, 89, 214, 24});
    c.wheelSizeEdit = edit(g, QStringLiteral("编辑框_转盘大小"), QStringLiteral("0"), {8, 116, 36, 18});
    c.wheelSizeCaption = label(g, QStringLiteral("标签2"), QStringLiteral("转盘大小(默认为0,可填0-4逐渐变大)"), {48, 112, 214, 24});
    c.saveButton = named(new QPushButton(QStringLiteral("保存"), g), QStringLiteral("按钮_保存"));
    c.saveButton->setGeometry(60, 144, 128, 32);
    c.saveButton->setFont(DesignFont(QStringLiteral("宋体"), 14, false));
    // One pixel below the design's default size: at 12 px the face that
    // stands in for the design's is too wide for "奖品图片框大小(像素：宽x高)：".
    for (QLabel* l : g->findChildren<QLabel*>())
        l->setFont(DesignFont(QString(), 11, false));
    c.effectsOffBox->setFont(DesignFont(QString(), 11, false));

    c.winGroup = named(new QGroupBox(c.panel), QStringLiteral("分组框2"));
    c.winGroup->setGeometry(2, 200, 270, 60);
    c.winnerBannerBox = named(new QCheckBox(QStringLiteral("中奖横幅"), c.winGroup), QStringLiteral("选择框_中奖横幅"));
    c.winnerBannerBox->setGeometry(8, 8, 110, 20);
    c.winnerBannerBox->setChecked(true);
    c.winnerBannerBox->setToolTip(kWinnerBannerToolTip);
    c.slowLandingBox = named(new QCheckBox(QStringLiteral("减速停止"), c.winGroup), QStringLiteral("选择框_减速停止"));
    c.slowLandingBox->setGeometry(130, 8, 110, 20);
    c.slowLandingBox->setToolTip(kSlowLandingToolTip);
    label(c.winGroup, QStringLiteral("标签_高亮样式"), QStringLiteral("高亮样式"), {8, 33, 60, 20});
    c.highlightStyleBox = named(new QComboBox(c.winGroup), QStringLiteral("下拉框_高亮样式"));
    c.highlightStyleBox->addItems({QStringLiteral("经典"), QStringLiteral("光圈")});
    c.highlightStyleBox->setGeometry(70, 32, 90, 22);
    for (QWidget* w : c.winGroup->findChildren<QWidget*>())
        w->setFont(DesignFont(QString(), 11, false));

    c.stepTimer = new DesignTimer(QStringLiteral("时钟1"), 0, this);
    c.autoStopTimer = new DesignTimer(QStringLiteral("时钟3_自动停止"), 0, this);
    c.fontDialog = named(new QObject(this), QStringLiteral("通用对话框_字体设置"));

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
    c.wheelSizeCaption->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(c.wheelSizeCaption, &QWidget::customContextMenuRequested, this, &MainWindow::openContextMenu);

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

void MainWindow::openContextMenu() { menu_->openAtCursor(); }

void MainWindow::setBackgroundPicture(const Picture& picture) {
    background_ = picture.settled();
    update();
}

void MainWindow::paintEvent(QPaintEvent*) {
    if (background_.image.isNull())
        return;
    QPainter painter(this);
    painter.drawImage(0, 0, ScaledToBox(background_.image, size(), devicePixelRatioF()));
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
