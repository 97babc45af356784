/*
 * Decides whether and where the operator console is shown, and keeps other windows opened
 * meanwhile centred on it. The constructor reads the setting and schedules place after start and
 * after each change of screens or choice in the screens submenu. place finds the operator's screen
 * by name, creating the ConsoleWindow on first need and registering it with the stage, or hides it
 * when there is none. The event filter centres dialogs and tool windows on the console's screen as
 * they show and has the console refresh when one hides.
 */
#include "gui/console/OperatorConsole.h"

#include <QAction>
#include <QGuiApplication>
#include <QMenu>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include "core/host/ScreenRoles.h"
#include "core/store/SettingsStore.h"
#include "core/text/TextNumber.h"
#include "gui/console/ConsoleWindow.h"
#include "gui/stage/AppContext.h"
#include "gui/stage/ContextMenu.h"
#include "gui/stage/MainWindow.h"
#include "gui/stage/StageView.h"

namespace quillaro {

OperatorConsole::OperatorConsole(MainWindow& stage) : QObject(&stage), stage_(stage) {
    setObjectName(QStringLiteral("OperatorConsole"));
    // Only the stored value kFalse turns the console off; then no connection or filter is
    // installed and place is never scheduled.
    wanted_ = SettingsFile(stage.context().files.settingsFile()).read(keys::kOperatorConsole) != kFalse;
    if (!wanted_)
        return;
    // After the stage has taken its screen: at start once it is shown, and
    // after each change of screens or of the stage's screen.
    const auto later = [this] { QTimer::singleShot(0, this, &OperatorConsole::place); };
    later();
    connect(qApp, &QGuiApplication::screenAdded, this, later);
    connect(qApp, &QGuiApplication::screenRemoved, this, later);
    connect(qApp, &QGuiApplication::primaryScreenChanged, this, later);
    if (auto* screens = stage.menu().findChild<QMenu*>(QString::fromUtf16(kScreenMenuCaption)))
        connect(screens, &QMenu::triggered, this, later);
    qApp->installEventFilter(this);
}

OperatorConsole::~OperatorConsole() {
    qApp->removeEventFilter(this);
    stage_.setOperatorWindow(nullptr);
}

void OperatorConsole::place() {
    const QList<ScreenInfo> screens = stage_.context().host.screens();
    const int index = wanted_ ? OperatorScreenIndex(screens) : -1;
    QScreen* screen = nullptr;
    // Host screen entries and Qt screens are matched by name; no match leaves screen null.
    if (index >= 0)
        for (QScreen* s : QGuiApplication::screens())
            if (s->name() == screens[index].name)
                screen = s;
    if (!screen) {
        // The console is hidden, not deleted, so it keeps its state until a screen returns.
        if (console_)
            console_->hide();
        return;
    }
    if (!console_) {
        console_ = new ConsoleWindow(stage_);
        stage_.setOperatorWindow(console_);
    }
    const QRect area = screen->availableGeometry();
    console_->setGeometry(area);
    if (QWindow* handle = console_->windowHandle())
        handle->setScreen(screen);
    console_->showMaximized();
}

bool OperatorConsole::isOperatorWindow(QObject* object) const {
    if (!object->isWidgetType())
        return false;
    auto* widget = static_cast<QWidget*>(object);
    // The console, the stage and the stage's own window are never moved.
    if (!widget->isWindow() || widget == console_ || widget == &stage_ || widget == &StageWindow(stage_))
        return false;
    const Qt::WindowType type = widget->windowType();
    return type == Qt::Window || type == Qt::Dialog || type == Qt::Tool || type == Qt::Sheet;
}

void OperatorConsole::centreOnConsole(QWidget* window) const {
    const QRect area = console_->screen()->availableGeometry();
    const QSize size = window->frameGeometry().size();
    // qMax keeps the top-left corner on the screen: a 2000-pixel-wide window on an area from 0 to
    // 1920 gets x = max(0, 960 - 1000) = 0.
    window->move(qMax(area.left(), area.center().x() - size.width() / 2),
                 qMax(area.top(), area.center().y() - size.height() / 2));
}

bool OperatorConsole::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::Show && type != QEvent::Resize && type != QEvent::Hide)
        return false;
    if (type == QEvent::Resize) {
        if (!watched->isWidgetType())
            return false;
        // A window still in showing_ is centred again each time it resizes.
        if (auto* window = static_cast<QWidget*>(watched); showing_.contains(window) && stage_.operatorWindow())
            centreOnConsole(window);
        return false;
    }
    // Spontaneous events come from the window system; only the program's own show and hide are
    // handled.
    if (event->spontaneous() || !isOperatorWindow(watched))
        return false;
    auto* window = static_cast<QWidget*>(watched);
    if (type == QEvent::Hide) {
        // What the operator did there may have changed the prizes.
        showing_.remove(window);
        if (console_)
            QTimer::singleShot(0, console_, &ConsoleWindow::refresh);
        return false;
    }
    if (!stage_.operatorWindow())
        return false;
    centreOnConsole(window);
    // A message box sizes itself as it is shown: it is centred again then,
    // until it is on the screen.
    showing_.insert(window);
    // The window leaves showing_ at the next pass of the event loop, so only resizes made while it
    // is being shown re-centre it.
    QTimer::singleShot(0, this, [this, window] { showing_.remove(window); });
    return false;
}

}  // namespace quillaro
