// Quillaro: a prize wheel for shop promotions and prize ceremonies.
#include <QApplication>
#include <QDateTime>
#include <QFile>
#include <QTimer>
#include <QMessageBox>
#include <QScreen>
#include <QStandardPaths>
#include <cstdio>
#include <exception>
#include <memory>

#include "gui/stage/AppContext.h"
#include "gui/app/ChineseLocale.h"
#include "gui/app/Fonts.h"
#include "gui/app/ProgramWindow.h"
#include "gui/app/OpenEventFolder.h"
#include "gui/stage/StageView.h"
#include "gui/host/QtHost.h"
#include "core/draw/DrawMessages.h"
#include "core/store/EventFolder.h"

namespace {
// QUILLARO_STARTUP_LOG names a file that gets the wall-clock time (ms) at
// which the main window's first frame was painted (tools/measure_startup.sh).
class FirstFrameLog : public QObject {
public:
    explicit FirstFrameLog(QString path) : path_(std::move(path)) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            QTimer::singleShot(0, this, [this] {
                QFile log(path_);
                if (log.open(QIODevice::WriteOnly))
                    log.write(QByteArray::number(QDateTime::currentMSecsSinceEpoch()));
            });
        }
        return false;
    }

private:
    QString path_;
};
}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // The program ends only through its exit question. The stage moving to
    // another screen passes through a moment with no window shown (the view
    // that shrinks it onto a small screen goes before the stage shows as
    // itself), and Qt would take that for the last window closed and close
    // every window, which asks the exit question in front of the hall.
    QGuiApplication::setQuitOnLastWindowClosed(false);
    // The per-user data folder is named after the program.
    QCoreApplication::setApplicationName(QStringLiteral("Quillaro"));
    quillaro::InstallFontSubstitutes();
    quillaro::InstallApplicationFont();
    quillaro::UseChineseLocale();

    quillaro::QtHost host;
    // quillaro [FOLDER]: the event folder to use, made when missing, or named
    // by one of its own files (config.a, jieguo.a, 抽奖记录.csv).
    const quillaro::EventFolderChoice folder = quillaro::ChooseEventFolder(
        app.arguments().mid(1), quillaro::ProgramFiles::executableDir(),
        QStandardPaths::writableLocation(QStandardPaths::AppDataLocation), quillaro::MayKeepFilesIn);
    if (!folder.problem.isEmpty()) {
        host.messageBox(quillaro::kEventFolderUnusableMessage.arg(folder.problem), quillaro::kOkOnly | quillaro::kInformation,
                        quillaro::kDrawCaption);
        return 1;
    }
    quillaro::AppContext context(host, quillaro::ProgramFiles(folder.dir));
    quillaro::FolderLock folderLock(context.files.dir());
    if (!quillaro::OpenEventFolder(host, context.files, folderLock))
        return 1;

    std::unique_ptr<quillaro::MainWindow> window;
    try {
        if (!QGuiApplication::primaryScreen())
            throw std::runtime_error("no screen to show the main window on");
        window = std::make_unique<quillaro::ProgramWindow>(context);
        const QString startupLog = qEnvironmentVariable("QUILLARO_STARTUP_LOG");
        if (!startupLog.isEmpty())
            window->installEventFilter(new FirstFrameLog(startupLog));
        quillaro::ShowStage(*window);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "quillaro: cannot create the main window: %s\n", error.what());
        QMessageBox::critical(nullptr, quillaro::kMainWindowFailedCaption,
                              quillaro::kMainWindowFailedMessage.arg(QString::fromLocal8Bit(error.what())));
        return 1;
    }

    const int code = app.exec();
    window.reset();
    return code;
}
