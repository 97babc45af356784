/*
 * Shows a hint label at the bottom of the main window while the event's settings file holds no
 * unit count. The label paints its own translucent rounded box behind the text. It follows the
 * window's resizes through an event filter. It dismisses itself when the menu is about to show, or
 * when prize settings are triggered and a unit count then exists. Its parent is the window, and
 * dismiss() frees it.
 */
#include "gui/menu/FirstStepsHint.h"

#include <QAction>
#include <QEvent>
#include <QPainter>

#include "core/store/SettingsStore.h"
#include "core/text/Messages.h"
#include "gui/stage/AppContext.h"
#include "gui/stage/ContextMenu.h"
#include "gui/stage/MainWindow.h"

namespace quillaro {

namespace {

// The hint sits 16 px above the window's bottom edge. The padding is 24 px at each side and 8 px
// above and below.
constexpr int kBottomMargin = 16;
constexpr QSize kPadding(24, 8);
constexpr qreal kCornerRadius = 12;

// True as soon as any one unit-count key reads non-empty.
bool PrizesSet(const SettingsFile& settings) {
    for (const SettingKey& key : keys::kUnitCounts)
        if (!settings.read(key).isEmpty())
            return true;
    return false;
}

}  // namespace

void FirstStepsHint::showIfNew(MainWindow& window) {
    if (!PrizesSet(SettingsFile(window.context().files.settingsFile())))
        new FirstStepsHint(window);
}

FirstStepsHint::FirstStepsHint(MainWindow& window) : QLabel(kFirstStepsHint, &window), window_(window) {
    setObjectName(QStringLiteral("新手提示"));
    // Clicks pass through the hint to the window, so a right-click on it still reaches the stage.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAlignment(Qt::AlignCenter);
    // White letters on a dark rounded box, painted here: a style sheet
    // would bring Qt's style sheet machinery into the first start.
    QPalette colours = palette();
    colours.setColor(QPalette::WindowText, Qt::white);
    setPalette(colours);
    setContentsMargins(kPadding.width(), kPadding.height(), kPadding.width(), kPadding.height());
    QFont small = font();
    small.setPixelSize(28);
    setFont(small);
    // The size is fixed here, before place() reads width() and height().
    adjustSize();
    window.installEventFilter(this);
    connect(&window.menu(), &QMenu::aboutToShow, this, &FirstStepsHint::dismiss);
    // The console offers prize settings without the menu.
    connect(window.menu().action(MenuItem::PrizeSettings), &QAction::triggered, this,
            &FirstStepsHint::dismissIfPrizesSet);
    place();
    show();
    raise();
}

void FirstStepsHint::paintEvent(QPaintEvent* event) {
    {
        // The painter is closed by the end of this block, before QLabel paints the text with a
        // painter of its own on the same widget.
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0, 0, 0, 150));
        painter.drawRoundedRect(rect(), kCornerRadius, kCornerRadius);
    }
    QLabel::paintEvent(event);
}

void FirstStepsHint::dismiss() {
    // The filter is removed before the deferred delete, so no resize reaches a hint that is on its
    // way out.
    window_.removeEventFilter(this);
    hide();
    deleteLater();
}

void FirstStepsHint::dismissIfPrizesSet() {
    if (PrizesSet(SettingsFile(window_.context().files.settingsFile())))
        dismiss();
}

void FirstStepsHint::place() {
    // With a 1920 x 1080 window and a 400 x 60 hint, the hint goes to x = 760 and y = 1080 - 60 -
    // 16 = 1004.
    move((window_.width() - width()) / 2, window_.height() - height() - kBottomMargin);
}

bool FirstStepsHint::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &window_ && event->type() == QEvent::Resize)
        place();
    // Returning false lets the window handle its own resize as usual.
    return false;
}

}  // namespace quillaro
