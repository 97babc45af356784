#pragma once
#include <QColor>
#include <QString>

#include "gui/widgets/PressReporter.h"

namespace quillaro {

// Text drawn over whatever lies behind it.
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
    QString text_;
    QColor colour_{Qt::black};
    Qt::Alignment alignment_ = Qt::AlignLeft;
    bool verticallyCentred_ = false;
};

}  // namespace quillaro
