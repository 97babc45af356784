#pragma once
#include <QColor>
#include <QFont>
#include <QImage>
#include <QSize>
#include <QString>

#include "gui/widgets/PressReporter.h"

namespace quillaro {

// Text drawn over whatever lies behind it (drawn once, then copied).
class TransparentLabel : public PressReporter {
    Q_OBJECT
public:
    explicit TransparentLabel(const QString& text, QWidget* parent = nullptr);

    QString text() const { return text_; }
    void setText(const QString& text);
    QColor textColour() const { return colour_; }
    void setTextColour(const QColor& colour);
    Qt::Alignment horizontalAlignment() const { return alignment_; }
    void setHorizontalAlignment(Qt::Alignment alignment);
    // Text in the middle of the label's height instead of at its top.
    void setVerticallyCentred(bool centred);

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // What the drawn text was drawn for.
    struct Look {
        QString text;
        QFont font;
        QColor colour;
        Qt::Alignment alignment;
        bool verticallyCentred = false;
        QSize size;
        qreal ratio = 0;
        bool operator==(const Look&) const = default;
    };

    QString text_;
    QImage drawn_;
    Look drawnLook_;
    QColor colour_{Qt::black};
    Qt::Alignment alignment_ = Qt::AlignLeft;
    bool verticallyCentred_ = false;
};

}  // namespace quillaro
