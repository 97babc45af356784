#pragma once
// A started program in a temporary program directory, answered by the
// scripted host, and a way to act inside a modal dialog's own event loop.
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>

#include "gui/stage/AppContext.h"
#include "gui/app/ProgramWindow.h"
#include "gui/stage/ContextMenu.h"
#include "support/TempProgramDir.h"
#include "support/ScriptedHost.h"

namespace quillaro::test {

struct ProgramStage {
    TempProgramDir dir;
    ScriptedHost host;
    std::unique_ptr<AppContext> context;
    std::unique_ptr<MainWindow> window;

    // config: the whole config.a before start-up (none when null);
    // pictures: eight distinct prize pictures in 奖品图片.
    explicit ProgramStage(const QString& config = QString(), bool pictures = false) {
        if (!config.isNull())
            dir.writeText(QStringLiteral("config.a"), config);
        if (pictures) {
            QDir().mkpath(dir.path(QStringLiteral("奖品图片")));
            for (int n = 1; n <= 8; ++n) {
                QImage image(20, 10, QImage::Format_RGB32);
                image.fill(QColor::fromHsv(n * 40, 200, 200));
                image.save(dir.files().prizePicture(n), "JPG");
            }
        }
        context = std::make_unique<AppContext>(host, dir.files());
        window = std::make_unique<ProgramWindow>(*context);
    }
    MainControls& c() { return window->controls(); }
    DrawState& g() { return context->draw; }
    void choose(const QString& item) { window->menu().item(item)->trigger(); }
    QString config(const QString& key) const { return dir.config(key); }
    // Makes config.a (or jieguo.a) impossible to write: a folder of that name.
    void blockFile(const QString& name) const {
        QFile::remove(dir.path(name));
        QDir().mkpath(dir.path(name));
    }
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
