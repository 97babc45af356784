#include "gui/appearance/PrizePictures.h"

#include <QDir>

#include "gui/stage/AppContext.h"
#include "gui/stage/DrawOnStage.h"
#include "gui/stage/MainWindow.h"
#include "gui/stage/SaveNotice.h"
#include "core/picture/Picture.h"
#include "gui/appearance/PictureFile.h"
#include "core/store/FileCopy.h"
#include "gui/widgets/PictureBox.h"
#include "gui/widgets/PressReporter.h"

namespace quillaro {

PrizePictures::PrizePictures(MainWindow& window) : QObject(&window), window_(window) {
    for (int slot = 1; slot <= 8; ++slot)
        connect(window.controls().SlotFrames[slot - 1], &PressReporter::doubleClicked, this,
                [this, slot] { replace(slot); });
}

void PrizePictures::replace(int slot) {
    AppContext& ctx = window_.context();
    // The rolling animation must not put back a picture taken out before.
    if (DrawOnStage* draw = window_.draw())
        draw->forgetSavedPicture();
    const FileAnswer answer = ctx.host.openFile(kPictureFilter);
    if (!answer.confirmed)
        return;
    const QString target = ctx.files.prizePicture(slot);
    // Start-up made the folder; should it have gone since, the choice is
    // not lost for that.
    QDir().mkdir(ctx.files.prizeFolder());  // if it cannot be made, the copy below fails and says why
    // A failed copy keeps the old file, which is then shown again.
    const WriteResult copied = CopyFileReplacing(answer.path, target);
    window_.controls().SlotFrames[slot - 1]->setPicture(Picture::fromFileWithoutWaiting(target));
    TellIfNotSaved(ctx, copied, kPictureNotSavedMessage);
}

}  // namespace quillaro
