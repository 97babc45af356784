/*
 * Shows stored title texts at start-up and lets the operator edit either title from the menu. Each
 * TitleRole carries the label, its settings key, the text offered while the key is missing, and
 * the prompt. The constructor links each menu item to edit with its role; edit reads the stored
 * text, asks through the host's input box, then shows and stores the answer.
 */
#include "gui/appearance/TitleEditor.h"

#include "gui/stage/AppContext.h"
#include "gui/stage/MainWindow.h"
#include "gui/stage/SaveNotice.h"
#include "gui/appearance/Titles.h"
#include "gui/stage/ContextMenu.h"
#include "core/store/SettingsStore.h"
#include "gui/widgets/TransparentLabel.h"

namespace quillaro {

// An empty or missing stored text leaves the label's design text in place.
void RestoreTitles(MainWindow& window, const SettingsFile& settings) {
    for (const TitleRole& role : {MainTitleRole(window), SubtitleRole(window)}) {
        const QString text = settings.read(role.textKey);
        if (!text.isEmpty())
            role.label->setText(text);
    }
}

// Each lambda builds its role afresh when triggered, so the role always points at the window's
// current label.
TitleEditor::TitleEditor(MainWindow& window) : QObject(&window), window_(window) {
    connect(window.menu().action(MenuItem::MainTitle), &QAction::triggered, this,
            [this] { edit(MainTitleRole(window_)); });
    connect(window.menu().action(MenuItem::Subtitle), &QAction::triggered, this,
            [this] { edit(SubtitleRole(window_)); });
}

void TitleEditor::edit(const TitleRole& role) {
    AppContext& ctx = window_.context();
    const QString file = ctx.files.settingsFile();
    // The default only stands in for a missing key; a stored empty title
    // is offered as empty.
    const QString current = ReadSetting(file, role.textKey, role.defaultText);
    const InputAnswer answer = ctx.host.inputBox(role.prompt, role.prompt, current, false);
    // Cancel returns before the label or the file is touched.
    if (!answer.confirmed)
        return;
    role.label->setText(answer.text);
    // The label changes before the write, so a failed save still shows the new title for this run
    // and only raises the notice.
    TellIfNotSaved(ctx, WriteSetting(file, role.textKey, answer.text), kSettingsNotSavedMessage);
}

}  // namespace quillaro
