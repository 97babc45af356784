#include "gui/appearance/DragPositioning.h"

#include <QMouseEvent>

#include "gui/stage/AppContext.h"
#include "gui/stage/MainWindow.h"
#include "gui/stage/SaveNotice.h"
#include "core/store/SettingsStore.h"
#include "core/text/TextNumber.h"
#include "gui/widgets/PictureBox.h"
#include "gui/widgets/PressReporter.h"
#include "gui/widgets/ShapeBox.h"
#include "gui/widgets/TransparentLabel.h"

namespace quillaro {

namespace {

// Positions far outside any screen only confuse the toolkit's geometry
// arithmetic; anything a screen can show is kept as stored.
int coordinate(const QString& text) { return qBound(-1000000, TextToInt(text), 1000000); }

}  // namespace

void RestorePositions(MainWindow& window, const SettingsFile& settings) {
    MainControls& c = window.controls();
    struct Placed {
        QWidget* widget;
        SettingKey left;
        SettingKey top;
    };
    const Placed placed[] = {{c.wheelFrame, keys::kWheelLeft, keys::kWheelTop},
                             {c.mainTitle, keys::kMainTitleLeft, keys::kMainTitleTop},
                             {c.subtitle, keys::kSubtitleLeft, keys::kSubtitleTop},
                             {c.resultPicture, keys::kResultPictureLeft, keys::kResultPictureTop}};
    for (const Placed& p : placed) {
        const QString left = settings.read(p.left);
        if (!left.isEmpty())
            p.widget->move(coordinate(left), p.widget->y());
        const QString top = settings.read(p.top);
        if (!top.isEmpty())
            p.widget->move(p.widget->x(), coordinate(top));
    }
}

DragPositioning::DragPositioning(MainWindow& window) : QObject(&window), window_(window) {
    MainControls& c = window.controls();
    rows_ = {
        {c.mainTitle, c.mainTitle, true, keys::kMainTitleLeft, keys::kMainTitleTop, false},
        {c.subtitle, c.subtitle, true, keys::kSubtitleLeft, keys::kSubtitleTop, false},
        // Pressed on the wheel picture, the whole wheel moves with its frame.
        {c.wheelPicture, c.wheelFrame, true, keys::kWheelLeft, keys::kWheelTop, false},
        {c.wheelFrame, c.wheelFrame, false, keys::kWheelLeft, keys::kWheelTop, true},
        {c.resultPicture, c.resultPicture, true, keys::kResultPictureLeft, keys::kResultPictureTop, true},
    };
    for (const Row& row : rows_)
        row.pressed->installEventFilter(this);
}

const DragPositioning::Row* DragPositioning::rowFor(const QObject* pressed) const {
    for (const Row& row : rows_)
        if (row.pressed == pressed)
            return &row;
    return nullptr;
}

bool DragPositioning::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::LeftButton)
            break;
        const Row* row = rowFor(watched);
        if (!row)
            break;
        // A press that a child did not take (a prize picture or the start
        // label inside the wheel picture) reaches its parent too; it belongs
        // to the child all the same.
        if (row->pressed->childAt(mouse->position().toPoint()))
            break;
        if (row->needsCtrl && KeyState(mouse->modifiers()) != 1)
            break;
        active_ = row;
        pressedAt_ = window_.mapFromGlobal(mouse->globalPosition().toPoint());
        startPos_ = row->moving->pos();
        break;  // the control still sees its press
    }
    case QEvent::MouseMove: {
        if (!active_ || watched != active_->pressed)
            break;
        auto* mouse = static_cast<QMouseEvent*>(event);
        // The release went elsewhere (the grab was lost): end here.
        if (!(mouse->buttons() & Qt::LeftButton))
            finish(mouse->globalPosition().toPoint());
        else
            follow(mouse->globalPosition().toPoint());
        return true;
    }
    case QEvent::MouseButtonRelease: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (!active_ || watched != active_->pressed || mouse->button() != Qt::LeftButton)
            break;
        finish(mouse->globalPosition().toPoint());
        return true;
    }
    default:
        break;
    }
    return false;
}

// In the window's own units, which a shrunk stage draws smaller than the
// screen's pixels the pointer moves by.
void DragPositioning::follow(const QPoint& globalPos) {
    active_->moving->move(startPos_ + (window_.mapFromGlobal(globalPos) - pressedAt_));
}

void DragPositioning::finish(const QPoint& globalPos) {
    const Row* row = active_;
    follow(globalPos);
    active_ = nullptr;

    // Stored once, left then top, also when nothing moved; wherever it was
    // dropped, off the screen included.
    AppContext& ctx = window_.context();
    SettingsFile settings(ctx.files.settingsFile());
    settings.set(row->leftKey, QString::number(row->moving->x()));
    settings.set(row->topKey, QString::number(row->moving->y()));
    const WriteResult saved = settings.save();
    if (row->raiseTitles) {
        MainControls& c = window_.controls();
        c.mainTitle->raise();
        c.subtitle->raise();
    }
    TellIfNotSaved(ctx, saved, kSettingsNotSavedMessage);
}

}  // namespace quillaro
