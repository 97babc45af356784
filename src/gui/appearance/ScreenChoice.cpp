/*
 * Lets the operator pick the screen the stage is shown on and whether it is scaled, listing the
 * screens as checkable items in a submenu, above a separator placed before the scaling item. Each
 * choice goes to the host first, then place() shows the window again in its current size preset,
 * then the setting is written. stored_ holds the screen name read at construction or last chosen,
 * and the queued screensChanged hands it back to the host after each connection change. The list
 * is rebuilt when the submenu opens, after a choice and after each screen change.
 */
#include "gui/appearance/ScreenChoice.h"

#include <QActionGroup>
#include <QGuiApplication>
#include <QScreen>
#include <QMenu>
#include <QTimer>
#include <algorithm>

#include "core/store/SettingsStore.h"
#include "core/text/TextNumber.h"
#include "gui/stage/AppContext.h"
#include "gui/stage/ContextMenu.h"
#include "gui/stage/MainWindow.h"
#include "gui/stage/SaveNotice.h"
#include "gui/stage/StageLayout.h"
#include "gui/stage/StageView.h"

namespace quillaro {

QString ScreenCaption(const ScreenInfo& screen, const QList<ScreenInfo>& all) {
    // The model the operator knows the screen by, unless another screen has
    // the same: then the connector's name tells them apart.
    const QString model = screen.model.trimmed();
    const auto sameModel = [&model](const ScreenInfo& s) { return s.model.trimmed() == model; };
    // Two screens both of model "PROJ" count 2, so each falls back to its connector name; an empty
    // or blank model falls back too.
    const bool modelTells = !model.isEmpty() && std::count_if(all.begin(), all.end(), sameModel) == 1;
    QString caption = kScreenCaption.arg(modelTells ? model : screen.name)
                          .arg(screen.pixels.width())
                          .arg(screen.pixels.height());
    if (screen.primary)
        caption += kPrimaryScreenMark;
    return caption;
}

void RestoreScreen(MainWindow& window, const SettingsFile& settings) {
    Host& host = window.context().host;
    // Scaling is on unless stored exactly as kFalse.
    host.scaleStage(settings.read(keys::kStageScaling) != kFalse);
    host.useScreen(settings.read(keys::kDisplayScreen));
}

ScreenChoice::ScreenChoice(MainWindow& window) : QObject(&window), window_(window) {
    const SettingsFile settings(window.context().files.settingsFile());
    // The same key RestoreScreen hands to the host; kept so reconnecting returns to it.
    stored_ = settings.read(keys::kDisplayScreen);
    QAction* scaled = window.menu().action(MenuItem::ScaleToScreen);
    scaled->setChecked(settings.read(keys::kStageScaling) != kFalse);
    connect(scaled, &QAction::triggered, this, [this](bool on) { setScaled(on); });

    submenu_ = window.menu().findChild<QMenu*>(QString::fromUtf16(kScreenMenuCaption));
    group_ = new QActionGroup(this);
    // The screens above a line, the scaling below it.
    separator_ = submenu_->insertSeparator(scaled);
    listScreens();
    connect(submenu_, &QMenu::aboutToShow, this, &ScreenChoice::listScreens);

    // Queued: the screen list is complete only once the change is done.
    auto changed = [this] { QTimer::singleShot(0, this, &ScreenChoice::screensChanged); };
    connect(qApp, &QGuiApplication::screenAdded, this, changed);
    connect(qApp, &QGuiApplication::screenRemoved, this, changed);
}

void ScreenChoice::listScreens() {
    // Removed from the group before deletion, so rebuilding leaves only the current screens.
    for (QAction* old : group_->actions()) {
        group_->removeAction(old);
        delete old;
    }
    const QList<ScreenInfo> screens = window_.context().host.screens();
    for (const ScreenInfo& screen : screens) {
        auto* item = new QAction(ScreenCaption(screen, screens), submenu_);
        item->setObjectName(item->text());  // as every item: its caption
        item->setCheckable(true);
        // The check comes from the host's stage flag, not from stored_, so it marks the screen
        // actually in use.
        item->setChecked(screen.stage);
        group_->addAction(item);
        submenu_->insertAction(separator_, item);
        // Captured by value: the lambda outlives the screens list.
        const QString name = screen.name;
        connect(item, &QAction::triggered, this, [this, name] { choose(name); });
    }
}

void ScreenChoice::choose(const QString& name) {
    AppContext& ctx = window_.context();
    // Set before the write, so a failed save still keeps the choice for this run's reconnects.
    stored_ = name;
    ctx.host.useScreen(name);
    place();
    TellIfNotSaved(ctx, WriteSetting(ctx.files.settingsFile(), keys::kDisplayScreen, name), kSettingsNotSavedMessage);
    // Rebuilt so the check moves to the screen the host now reports as the stage's.
    listScreens();
}

void ScreenChoice::setScaled(bool on) {
    AppContext& ctx = window_.context();
    // Set here as well, so a call that did not come from the item still shows the state.
    window_.menu().action(MenuItem::ScaleToScreen)->setChecked(on);
    ctx.host.scaleStage(on);
    place();
    TellIfNotSaved(ctx, WriteSetting(ctx.files.settingsFile(), keys::kStageScaling, on ? kTrue : kFalse),
                   kSettingsNotSavedMessage);
}

void ScreenChoice::screensChanged() {
    // The host decides what happens when the stored screen is absent.
    window_.context().host.useScreen(stored_);
    place();
    listScreens();
}

void ScreenChoice::place() {
    AppContext& ctx = window_.context();
    // Shown through a view on a screen smaller than the stage, as itself on
    // any other.
    if (window_.isVisible())
        ShowStage(window_);
    const QRect screen = ctx.host.screenGeometry();
    PutOnScreen(window_, screen);
    // The size preset writes "界面大小" back; it holds what it held.
    const WriteResult preset = window_.menu().action(MenuItem::Windowed)->isChecked() ? ApplyWindowed(window_)
                                                                                       : ApplyFullScreen(window_);
    TellIfNotSaved(ctx, preset, kSettingsNotSavedMessage);
}

}  // namespace quillaro
