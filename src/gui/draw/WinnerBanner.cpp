/*
 * Shows a greeting plus a prize name as a band across the stage widget it is made on. showFor sets
 * the text and calls layOut, which picks the letter size and the lines, places the band, and has
 * render paint band and letters into a cached image that paintEvent only copies. The banner
 * filters its stage's events and lays itself out again on every stage resize once it has text.
 * When the banner log variable names a file, each shown text is written there as a line.
 */
#include "gui/draw/WinnerBanner.h"

#include <QEvent>
#include <QFile>
#include <QFontMetrics>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

#include "core/text/Messages.h"
#include "gui/draw/MeasureLog.h"
#include "gui/widgets/ScaledPictures.h"

namespace quillaro {

namespace {

// Sized in pixels rather than points, so the letters follow the stage's height in pixels.
QFont letterFont(int pixels) {
    QFont font;
    font.setBold(true);
    font.setPixelSize(pixels);
    return font;
}

}  // namespace

// The banner takes no mouse or focus, so clicks and keys reach the stage under it; it stays hidden
// until showFor.
WinnerBanner::WinnerBanner(QWidget* stage) : QWidget(stage) {
    setObjectName(QStringLiteral("中奖横幅"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_TranslucentBackground);
    setFocusPolicy(Qt::NoFocus);
    hide();
    stage->installEventFilter(this);
    log_ = OpenMeasureLog("QUILLARO_BANNER_LOG");
}

WinnerBanner::~WinnerBanner() = default;

// name_ is kept apart from text_ so that layOut can elide the name alone on a second line while
// the greeting stays whole.
void WinnerBanner::showFor(const QString& name) {
    name_ = name;
    text_ = kWinnerGreeting + name;
    layOut();
    raise();
    show();
    if (log_)
        log_->write(text_.toUtf8() + '\n');
}

// For a 1000x600 stage: room 920, usual ceil(78.0)=78, smallest ceil(63.0)=63; shrinking goes 78,
// 74, 70, 66, then 63 (66*95/100 is 62, raised to 63).
void WinnerBanner::layOut() {
    QWidget* stage = parentWidget();
    const int h = stage->height();
    const int room = stage->width() * 92 / 100;
    const int usual = static_cast<int>(std::ceil(h * kLetterShare));
    const int smallest = static_cast<int>(std::ceil(h * kMinLetterShare));
    letterPixels_ = usual;
    lines_ = {text_};
    // A long name: smaller letters first, then two lines, the name cut
    // short only when even a line of its own cannot hold it.
    while (letterPixels_ > smallest && QFontMetrics(letterFont(letterPixels_)).horizontalAdvance(text_) > room)
        letterPixels_ = std::max(smallest, letterPixels_ * 95 / 100);
    // Still too wide at the smallest size: the greeting gets a line of its own and only the name
    // is cut short with an ellipsis.
    if (QFontMetrics(letterFont(letterPixels_)).horizontalAdvance(text_) > room) {
        const QFontMetrics metrics(letterFont(letterPixels_));
        lines_ = {kWinnerGreeting, metrics.elidedText(name_, Qt::ElideRight, room)};
    }
    const int lineHeight = letterPixels_ * 135 / 100;
    // The extra half letter leaves a quarter letter above and below the text. With 78-pixel
    // letters on one line: 105 + 39 = 144 pixels tall.
    const int bandHeight = lineHeight * static_cast<int>(lines_.size()) + letterPixels_ / 2;
    int top = (h - bandHeight) / 2;
    // The wheel's geometry is in stage coordinates only when it shares the stage as parent. With a
    // 600-pixel stage, a wheel ending at 399 leaves 200 below; a 144-pixel band fits and is
    // centred there at top 428, else it stays at (600-144)/2 = 228.
    if (avoid_ && avoid_->parentWidget() == stage) {
        const int below = h - (avoid_->geometry().bottom() + 1);
        if (below >= bandHeight)
            top = h - below + (below - bandHeight) / 2;
    }
    // render comes after setGeometry because the image takes the widget's new size.
    setGeometry(0, top, stage->width(), bandHeight);
    render();
    update();
}

void WinnerBanner::render() {
    // picture_ is rebuilt on each call; a zero-sized banner is left unpainted.
    picture_ = TransparentCanvas(*this);
    if (size().isEmpty())
        return;
    QPainter p(&picture_);
    p.setRenderHint(QPainter::Antialiasing);
    // The band: dark and translucent, gold edged.
    QLinearGradient band(0, 0, 0, height());
    band.setColorAt(0.0, QColor(40, 0, 0, 150));
    band.setColorAt(0.5, QColor(0, 0, 0, 175));
    band.setColorAt(1.0, QColor(40, 0, 0, 150));
    p.fillRect(rect(), band);
    // 78-pixel letters give a 3-pixel gold edge; it never gets thinner than 2.
    const int edge = std::max(2, letterPixels_ / 25);
    p.fillRect(QRect(0, 0, width(), edge), QColor(255, 205, 60, 230));
    p.fillRect(QRect(0, height() - edge, width(), edge), QColor(255, 205, 60, 230));

    // The letters: a soft shadow, a dark outline and a gold fill.
    const QFont font = letterFont(letterPixels_);
    const QFontMetrics metrics(font);
    const int lineHeight = letterPixels_ * 135 / 100;
    // Equals a quarter of a letter, matching the spare half letter layOut added to the band
    // height.
    const int top = (height() - lineHeight * static_cast<int>(lines_.size())) / 2;
    QPainterPath letters;
    for (int i = 0; i < lines_.size(); ++i) {
        const qreal x = (width() - metrics.horizontalAdvance(lines_[i])) / 2.0;
        // Centres each line's ascent-to-descent span within its line height.
        const qreal baseline = top + i * lineHeight + (lineHeight + metrics.ascent() - metrics.descent()) / 2.0;
        letters.addText(x, baseline, font, lines_[i]);
    }
    // With 78-pixel letters the outline is 7.8 pixels wide and the shadow is dropped 4.3 pixels.
    const qreal outline = std::max(2.0, letterPixels_ / 10.0);
    const qreal drop = std::max(2.0, letterPixels_ / 18.0);
    p.setPen(QPen(QColor(0, 0, 0, 170), outline, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(QColor(0, 0, 0, 170));
    // Order matters: the shadow first, then the outline, and the fill last with no pen, so the
    // fill covers the inner half of the outline stroke and the outline shows only outside the
    // letters.
    p.drawPath(letters.translated(drop, drop));
    p.setPen(QPen(QColor(110, 20, 0), outline, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(letters);
    // The gold runs over the text block only, not the whole band, so each line gets the full
    // gradient span.
    QLinearGradient gold(0, top, 0, top + lineHeight * lines_.size());
    gold.setColorAt(0.0, QColor(255, 250, 200));
    gold.setColorAt(0.45, QColor(255, 215, 60));
    gold.setColorAt(1.0, QColor(255, 170, 20));
    p.setPen(Qt::NoPen);
    p.setBrush(gold);
    p.drawPath(letters);
}

void WinnerBanner::paintEvent(QPaintEvent*) {
    // A device pixel ratio that no longer matches means the image was made for another screen; it
    // is redrawn at the current density before being copied.
    if (picture_.devicePixelRatio() != devicePixelRatioF())
        render();  // moved to a screen of another density
    QPainter painter(this);
    painter.drawImage(0, 0, picture_);
}

// Resizes before the first showFor are ignored; the event is still passed on, so the stage handles
// it as usual.
bool WinnerBanner::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize && !text_.isEmpty())
        layOut();
    return QWidget::eventFilter(watched, event);
}

}  // namespace quillaro
