// Quillaro: a prize wheel for shop promotions and prize ceremonies.
#include <QApplication>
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
#include "gui/widgets/StartupTiming.h"
#include "core/draw/DrawMessages.h"
#include "core/store/EventFolder.h"

int main(int argc, char** argv) {
    quillaro::StartupMark("main");
    QApplication app(argc, argv);
    quillaro::StartupMark("QApplication");
    // The program ends only through its exit question. The stage moving to
    // another screen passes through a moment with no window shown (the view
    // that shrinks it onto a small screen goes before the stage shows as
    // itself), and Qt would take that for the last window closed and close
    // every window, which asks the exit question in front of the hall.
    QGuiApplication::setQuitOnLastWindowClosed(false);
    // The per-user data folder is named after the program: ~/.local/share/Quillaro,
    // %LOCALAPPDATA%\Quillaro on Windows.
    QCoreApplication::setApplicationName(QStringLiteral("Quillaro"));
    quillaro::InstallFontSubstitutes();
    quillaro::InstallApplicationFont();
    quillaro::UseChineseLocale();
    quillaro::StartupMark("fonts and translations");

    quillaro::QtHost host;
    // quillaro [FOLDER]: the event folder to use, made when missing, or named
    // by one of its own files (config.a, jieguo.a, 抽奖记录.csv).
    const quillaro::EventFolderChoice folder = quillaro::ChooseEventFolder(
        app.arguments().mid(1), quillaro::ProgramFiles::executableDir(),
        QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation), quillaro::MayKeepFilesIn);
    if (!folder.problem.isEmpty()) {
        host.messageBox(quillaro::kEventFolderUnusableMessage.arg(folder.problem), quillaro::kOkOnly | quillaro::kInformation,
                        quillaro::kDrawCaption);
        return 1;
    }
    quillaro::AppContext context(host, quillaro::ProgramFiles(folder.dir));
    quillaro::FolderLock folderLock(context.files.dir());
    if (!quillaro::OpenEventFolder(host, context.files, folderLock))
        return 1;
    quillaro::StartupMark("event folder opened");

    std::unique_ptr<quillaro::MainWindow> window;
    try {
        if (!QGuiApplication::primaryScreen())
            throw std::runtime_error("no screen to show the main window on");
        window = std::make_unique<quillaro::ProgramWindow>(context, quillaro::StartOrder::FirstFrameFirst);
        quillaro::FirstFrameLog::watch(*window);
        quillaro::ShowStage(*window);
        quillaro::StartupMark("stage shown");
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
