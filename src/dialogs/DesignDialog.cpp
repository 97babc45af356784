/*
 * Builds dialogs from fixed design geometry: a fixed-size, application-modal dialog centred on a
 * given screen size, and child controls placed at exact rectangles. A label filter squeezes
 * wrapped text into the label's height. ShownSlotPicture reads the main window's slot boxes and
 * falls back to the saved highlight picture.
 */
#include "dialogs/DesignDialog.h"

#include <QEvent>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTextLayout>
#include <memory>
#include <vector>

#include "app/AppContext.h"
#include "app/MainWindow.h"
#include "ui/Widgets.h"

namespace quillaro {

DesignDialog::DesignDialog(const QString& name, const QString& caption, QSize size, QSize screen, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint) {
    setObjectName(name);
    setWindowTitle(caption);
    setWindowModality(Qt::ApplicationModal);
    setFixedSize(size);
    // Centres on the passed size, not on the parent, so a 400 x 300 dialog on 1920 x 1080 goes to
    // (760, 390).
    move((screen.width() - size.width()) / 2, (screen.height() - size.height()) / 2);
}

QLabel* DesignDialog::addLabel(QWidget* parent, const QString& name, const QString& text, QRect geometry) {
    // The parent owns the new control through Qt's object tree, as in the two helpers below.
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setGeometry(geometry);
    return label;
}

QLineEdit* DesignDialog::addEdit(QWidget* parent, const QString& name, const QString& text, QRect geometry) {
    auto* edit = new QLineEdit(text, parent);
    edit->setObjectName(name);
    edit->setGeometry(geometry);
    return edit;
}

QPushButton* DesignDialog::addButton(QWidget* parent, const QString& name, const QString& text, QRect geometry) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setGeometry(geometry);
    return button;
}

namespace {

class FittedTextPainter : public QObject {
public:
    // Parented to the label, so the filter is destroyed with it.
    explicit FittedTextPainter(QLabel* label) : QObject(label), label_(label) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != label_ || event->type() != QEvent::Paint)
            return false;
        paint();
        // Returning true stops QLabel from painting the text itself.
        return true;
    }

private:
    void paint() {
        const QFont font = label_->font();
        const qreal width = label_->contentsRect().width();
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        std::vector<std::unique_ptr<QTextLayout>> paragraphs;
        int lines = 0;
        // Each line of the text wraps separately at the contents width, and lines counts the
        // wrapped lines of all paragraphs.
        for (const QString& text : label_->text().split(u'\n')) {
            auto layout = std::make_unique<QTextLayout>(text, font, label_);
            layout->setTextOption(option);
            layout->beginLayout();
            for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine()) {
                line.setLineWidth(width);
                line.setPosition(QPointF(0, 0));  // placed when drawn
                ++lines;
            }
            layout->endLayout();
            paragraphs.push_back(std::move(layout));
        }
        // Returns with nothing drawn, since the label's own paint has already been consumed.
        if (lines == 0)
            return;
        const qreal natural = QFontMetricsF(font).lineSpacing();
        const qreal tightest = QFontInfo(font).pixelSize();
        // The step shrinks from the natural line spacing so that all lines fit the height, but not
        // below the font's pixel size. Height 100, 5 lines, spacing 24 and size 16 give a step of
        // 20; below that floor the clip rectangle cuts the overflow.
        const qreal step = qMax(tightest, qMin(natural, label_->contentsRect().height() / qreal(lines)));

        QPainter painter(label_);
        painter.setFont(font);
        painter.setPen(label_->palette().color(label_->foregroundRole()));
        painter.setClipRect(label_->contentsRect());
        // Lines closer than the face's own spacing lose some of its leading.
        const qreal shift = (natural - step) / 2;
        qreal y = label_->contentsRect().top();
        for (const auto& layout : paragraphs) {
            for (int i = 0; i < layout->lineCount(); ++i) {
                const QTextLine line = layout->lineAt(i);
                line.draw(&painter, QPointF(label_->contentsRect().left(), y - shift));
                y += step;
            }
        }
    }

    QLabel* label_;
};

}  // namespace

PictureBox* DesignDialog::addSlotPicture(int slot, int left) {
    auto* box = new PictureBox(this);
    box->setObjectName(QStringLiteral("图片框%1").arg(slot));
    // Slots 1 and 5, 2 and 6, and so on share a row top, and left sets the column.
    box->setGeometry(left, kSlotRowTops[(slot - 1) % 4], 100, 40);
    return box;
}

void FitTextInto(QLabel* label) { label->installEventFilter(new FittedTextPainter(label)); }

Picture ShownSlotPicture(MainWindow& window, int slot) {
    PictureBox* box = window.SlotFrames.value(slot - 1);
    // No box for the slot gives an empty Picture.
    if (!box)
        return Picture();
    const Globals& g = window.context().globals;
    // An empty box for the highlighted slot shows the saved picture.
    if (box->picture().isEmpty() && g.HighlightSlot == slot)
        return g.SavedPicture;
    return box->picture();
}

}  // namespace quillaro
