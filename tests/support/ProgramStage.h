#pragma once
// The program as the widget tests run it: a temporary event folder, the
// scripted host answering its dialogs, and the main window started on them
// the way the program starts it, restartable in the same folder. Also a way
// to act inside a modal dialog's own event loop.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QTimer>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>

#include "gui/app/ProgramWindow.h"
#include "gui/dialogs/DisplaySettingsPanel.h"
#include "gui/stage/AppContext.h"
#include "gui/stage/ContextMenu.h"
#include "gui/stage/StageView.h"
#include "gui/widgets/DesignTimer.h"
#include "gui/widgets/PictureBox.h"
#include "gui/widgets/ShapeBox.h"
#include "gui/widgets/TransparentLabel.h"
#include "support/PictureBytes.h"
#include "support/ScriptedHost.h"
#include "support/TempEventFolder.h"

namespace quillaro::test {

// What lies in the event folder before the start, and how the window runs.
struct StageSetup {
    QString config{};          // the whole config.a, stored in GBK; none when null
    QByteArray configBytes{};  // or config.a byte for byte; none when null
    bool pictures = false;     // eight prize pictures in 奖品图片, each of its own colour
    bool shown = false;        // the window shown on the screen
    bool designOnly = false;   // the window as designed: not composed, no behaviours on it
    bool started = true;       // false: the test lays out the folder first, then calls start()
};

class ProgramStage {
public:
    explicit ProgramStage(StageSetup setup = {}) : setup_(std::move(setup)) {
        if (!setup_.config.isNull())
            dir.writeText(QStringLiteral("config.a"), setup_.config);
        if (!setup_.configBytes.isNull())
            dir.writeBytes(QStringLiteral("config.a"), setup_.configBytes);
        if (setup_.pictures) {
            for (int n = 1; n <= 8; ++n) {
                pictures_[n - 1] = JpegBytes(QColor::fromHsv(n * 40, 200, 200), {20, 10});
                dir.writeBytes(QStringLiteral("奖品图片/%1.jpg").arg(n), pictures_[n - 1]);
            }
        }
        if (setup_.started)
            start();
    }
    // config: the whole config.a before the start.
    explicit ProgramStage(const QString& config) : ProgramStage(StageSetup{.config = config}) {}
    ~ProgramStage() { stop(); }
    ProgramStage(const ProgramStage&) = delete;
    ProgramStage& operator=(const ProgramStage&) = delete;

    TempEventFolder dir;
    ScriptedHost host;

    // Builds the window on the folder as it is now, as a start of the program would.
    void start() {
        context_ = std::make_unique<AppContext>(host, dir.files());
        if (setup_.designOnly)
            window_ = std::make_unique<MainWindow>(*context_);
        else
            window_ = std::make_unique<ProgramWindow>(*context_);
        if (setup_.shown)
            ShowStage(*window_);
    }
    // The window goes, then what it ran on: the end of the program.
    void stop() {
        window_.reset();
        context_.reset();
    }
    // The next start in the same folder, with the same host.
    void restart() {
        stop();
        start();
    }

    MainWindow& window() { return *window_; }
    MainControls& controls() { return window_->controls(); }
    AppContext& context() { return *context_; }
    DrawModel& model() { return context_->draw; }
    DrawState& draw() { return context_->draw.state(); }
    // The display settings panel's controls (the window's behaviours are on it).
    const PanelControls& panel() { return window_->findChild<DisplaySettingsPanel*>()->controls(); }

    // Chooses a menu item as the operator would.
    void choose(const QString& item) {
        QAction* action = window_->menu().item(item);
        ASSERT_NE(action, nullptr) << item.toStdString();
        action->trigger();
    }
    bool checked(const QString& item) { return window_->menu().item(item)->isChecked(); }

    // Presses on the wheel's labels, steps of the rolling, keys on the window.
    void pressStart() { emit controls().startLabel->leftButtonDown({10, 10}, 0); }
    void pressStop() { emit controls().stopLabel->leftButtonDown({10, 10}, 0); }
    void tick(int n = 1) {
        for (int i = 0; i < n; ++i)
            emit controls().stepTimer->tick();
    }
    void key(int k) {
        QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier);
        QApplication::sendEvent(window_.get(), &press);
    }

    // A key of config.a, "" when missing.
    QString config(const QString& key, const QString& section = QStringLiteral("zbt")) const {
        return dir.config(key, section);
    }
    // The bytes of prize picture n (1..8) that pictures put there.
    const QByteArray& prizePicture(int n) const { return pictures_[n - 1]; }
    // Makes config.a (or jieguo.a) impossible to write: a folder of that name.
    void blockFile(const QString& name) const {
        QFile::remove(dir.path(name));
        QDir().mkpath(dir.path(name));
    }

private:
    StageSetup setup_;
    std::array<QByteArray, 8> pictures_;
    std::unique_ptr<AppContext> context_;
    std::unique_ptr<MainWindow> window_;
};

// Runs act inside the event loop of the modal dialog that a blocking call
// opens, then closes that dialog if act left it open. Destroyed before any
// dialog opened, it does nothing.
class OnModal {
public:
    explicit OnModal(std::function<void(QWidget*)> act) : act_(std::move(act)) {
        timer_.setSingleShot(true);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            QWidget* dialog = QApplication::activeModalWidget();
            opened_ = dialog ? dialog->windowTitle() : QString();
            ++fired_;
            if (dialog)
                act_(dialog);
            if (QWidget* still = QApplication::activeModalWidget(); still && still == dialog)
                still->close();
        });
        timer_.start(0);
    }
    // The caption of the dialog that opened; empty if none did.
    QString opened() const { return opened_; }
    bool fired() const { return fired_ > 0; }

private:
    std::function<void(QWidget*)> act_;
    QTimer timer_;
    QString opened_;
    int fired_ = 0;
};

}  // namespace quillaro::test
