#include "gui/appearance/PrizePictures.h"

#include <QDir>

#include "gui/stage/AppContext.h"
#include "gui/stage/DrawOnStage.h"
#include "gui/stage/MainWindow.h"
#include "gui/stage/SaveNotice.h"
#include "core/picture/Picture.h"
#include "gui/appearance/PictureFile.h"
#include "core/store/FileCopy.h"
#include "core/store/PrizeNames.h"
#include "gui/widgets/PictureBox.h"
#include "gui/widgets/PressReporter.h"

namespace quillaro {

void MakePrizeFolder(MainWindow& window) { QDir().mkdir(window.context().files.prizeFolder()); }

void RestorePrizePictures(MainWindow& window, const SettingsFile& settings) {
    const ProgramFiles& files = window.context().files;
    for (int n = 1; n <= 8; ++n) {
        PictureBox* slot = window.controls().SlotFrames[n - 1];
        slot->setPicture(Picture::fromFileWithoutWaiting(files.prizePicture(n)));
        slot->setCaption(PrizeName(settings, n));
    }
}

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
    MakePrizeFolder(window_);
    // A failed copy keeps the old file, which is then shown again.
    const WriteResult copied = CopyFileReplacing(answer.path, target);
    window_.controls().SlotFrames[slot - 1]->setPicture(Picture::fromFileWithoutWaiting(target));
    TellIfNotSaved(ctx, copied, kPictureNotSavedMessage);
}

}  // namespace quillaro
