#pragma once
// The program running on a temporary program directory, as far as the
// widget tests need it: one scripted host, and a main window that restart()
// builds anew the way the next start of the program would.
#include <gtest/gtest.h>

#include <QAction>
#include <QBuffer>
#include <QImage>
#include <memory>

#include "gui/stage/AppContext.h"
#include "gui/app/ProgramWindow.h"
#include "gui/stage/ContextMenu.h"
#include "support/TempProgramDir.h"
#include "support/ScriptedHost.h"

namespace quillaro::test {

class RunningApp {
public:
    explicit RunningApp(const TempProgramDir& dir) : dir_(dir) { start(); }

    void restart() {
        window_.reset();
        context_.reset();
        start();
    }

    ScriptedHost host;
    MainWindow& window() { return *window_; }
    MainControls& controls() { return window_->controls(); }
    AppContext& context() { return *context_; }
    // Chooses a menu item as the operator would.
    void choose(const QString& item) {
        QAction* action = window_->menu().item(item);
        ASSERT_NE(action, nullptr) << item.toStdString();
        action->trigger();
    }
    bool checked(const QString& item) { return window_->menu().item(item)->isChecked(); }

private:
    void start() {
        context_ = std::make_unique<AppContext>(host, dir_.files());
        window_ = std::make_unique<ProgramWindow>(*context_);
        window_->show();
    }

    const TempProgramDir& dir_;
    std::unique_ptr<AppContext> context_;
    std::unique_ptr<MainWindow> window_;
};

// A small real JPEG of one colour.
inline QByteArray JpegBytes(const QColor& colour, QSize size = {64, 48}) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG");
    return bytes;
}

// The same JPEG claiming to be width x height pixels: a few hundred bytes
// that would decode to gigabytes.
inline QByteArray WithDeclaredSize(QByteArray jpeg, int width, int height) {
    for (qsizetype i = 0; i + 8 < jpeg.size(); ++i) {
        const auto marker = static_cast<uchar>(jpeg[i + 1]);
        if (static_cast<uchar>(jpeg[i]) == 0xFF && (marker == 0xC0 || marker == 0xC2)) {
            jpeg[i + 5] = static_cast<char>(height >> 8);
            jpeg[i + 6] = static_cast<char>(height & 0xFF);
            jpeg[i + 7] = static_cast<char>(width >> 8);
            jpeg[i + 8] = static_cast<char>(width & 0xFF);
            return jpeg;
        }
    }
    return {};
}

}  // namespace quillaro::test
