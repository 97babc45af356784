#include "gui/stage/RehearsalBadge.h"

#include <QEvent>

namespace quillaro {

namespace {
constexpr int kMargin = 24;
}  // namespace

RehearsalBadge::RehearsalBadge(QWidget* stage) : QLabel(QStringLiteral("演练"), stage) {
    setObjectName(QStringLiteral("演练标记"));
    setAlignment(Qt::AlignCenter);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // Black on yellow within a thick black frame: readable against the red
    // stage, the wheel and any background picture alike.
    setStyleSheet(QStringLiteral("QLabel { background: #FFE000; color: #000000; border: 10px solid #000000;"
                                 " border-radius: 24px; }"));
    QFont big = font();
    big.setPixelSize(150);
    big.setBold(true);
    setFont(big);
    resize(380, 220);
    stage->installEventFilter(this);
    place();
    hide();
}

void RehearsalBadge::setOn(bool on) {
    place();
    setVisible(on);
    if (on)
        raise();
}

void RehearsalBadge::place() {
    if (QWidget* stage = parentWidget())
        move(qMax(0, stage->width() - width() - kMargin), kMargin);
}

bool RehearsalBadge::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        place();
    return false;
}

}  // namespace quillaro
