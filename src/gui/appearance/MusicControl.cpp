/*
 * Binds the change-music item and the on/off pair of the menu. change copies a chosen file into
 * the music folder; setEnabled checks one item of the pair and writes the switch.
 * RestoreMusicSwitch checks the pair's item from the stored text at start-up.
 */
#include "gui/appearance/MusicControl.h"

#include <QDir>

#include "gui/stage/AppContext.h"
#include "gui/stage/MainWindow.h"
#include "gui/stage/SaveNotice.h"
#include "gui/stage/ContextMenu.h"
#include "core/store/FileCopy.h"
#include "core/store/SettingsStore.h"
#include "core/text/TextNumber.h"

namespace quillaro {

void RestoreMusicSwitch(MainWindow& window, const SettingsFile& settings) {
    // Only the exact text kFalse means off; a missing key or any other text leaves the music on.
    const bool musicOff = settings.read(keys::kMusic) == kFalse;
    window.menu().checkOnly(musicOff ? MenuItem::MusicOff : MenuItem::MusicOn, {MenuItem::MusicOn, MenuItem::MusicOff});
}

MusicControl::MusicControl(MainWindow& window) : QObject(&window), window_(window) {
    connect(window.menu().action(MenuItem::ChangeMusic), &QAction::triggered, this, [this] { change(); });
    // Both items end in setEnabled, which rechecks the pair, so exactly one is checked after any
    // click.
    connect(window.menu().action(MenuItem::MusicOn), &QAction::triggered, this, [this] { setEnabled(true); });
    connect(window.menu().action(MenuItem::MusicOff), &QAction::triggered, this, [this] { setEnabled(false); });
}

void MusicControl::change() {
    AppContext& ctx = window_.context();
    QDir().mkdir(ctx.files.musicFolder());  // an existing folder is fine; no folder makes the copy fail and say why
    const FileAnswer answer = ctx.host.openFile(kMusicFilter);
    // On cancel the folder made above stays.
    if (!answer.confirmed)
        return;
    TellIfNotSaved(ctx, CopyFileReplacing(answer.path, ctx.files.musicFile()), kMusicNotSavedMessage);
}

void MusicControl::setEnabled(bool enabled) {
    // The check follows the choice before the write, so the menu shows it even when saving fails
    // and the operator is told.
    window_.menu().checkOnly(enabled ? MenuItem::MusicOn : MenuItem::MusicOff, {MenuItem::MusicOn, MenuItem::MusicOff});
    AppContext& ctx = window_.context();
    TellIfNotSaved(ctx, WriteSetting(ctx.files.settingsFile(), keys::kMusic, TruthToText(enabled)),
                   kSettingsNotSavedMessage);
}

}  // namespace quillaro
