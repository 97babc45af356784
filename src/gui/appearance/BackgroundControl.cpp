#include "gui/appearance/BackgroundControl.h"

#include <QFile>

#include "gui/stage/AppContext.h"
#include "gui/stage/MainWindow.h"
#include "gui/stage/SaveNotice.h"
#include "core/picture/Picture.h"
#include "gui/appearance/PictureFile.h"
#include "gui/stage/ContextMenu.h"
#include "core/store/FileCopy.h"
#include "gui/widgets/PictureBox.h"

namespace quillaro {

void RestoreBackground(MainWindow& window) {
    window.setBackgroundPicture(Picture::fromFileWithoutWaiting(window.context().files.backgroundPicture()));
}

BackgroundControl::BackgroundControl(MainWindow& window) : QObject(&window), window_(window) {
    connect(window.menu().action(MenuItem::ChangeBackground), &QAction::triggered, this, [this] { change(); });
    connect(window.menu().action(MenuItem::RemoveBackground), &QAction::triggered, this, [this] { remove(); });
}

void BackgroundControl::change() {
    AppContext& ctx = window_.context();
    const FileAnswer answer = ctx.host.openFile(kPictureFilter);
    if (answer.confirmed) {
        // A failed copy keeps the old 底图.jpg, which is then shown again.
        TellIfNotSaved(ctx, CopyFileReplacing(answer.path, ctx.files.backgroundPicture()), kPictureNotSavedMessage);
        RestoreBackground(window_);
    }
    window_.controls().resultPicture->hide();
}

void BackgroundControl::remove() {
    AppContext& ctx = window_.context();
    QFile picture(ctx.files.backgroundPicture());
    // No picture is what was asked for; one that stays would come back at
    // the next start, so that is said.
    const bool removed = !picture.exists() || picture.remove();
    RestoreBackground(window_);
    window_.controls().resultPicture->hide();
    if (!removed)
        TellIfNotSaved(ctx, WriteResult::failure(reasons::kWriteProtected), kBackgroundNotRemovedMessage);
}

}  // namespace quillaro
