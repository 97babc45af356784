#pragma once
#include <QColor>

#include "gui/widgets/PressReporter.h"

namespace quillaro {

// A frame that holds other controls; draws nothing unless given a fill.
class ShapeBox : public PressReporter {
    Q_OBJECT
public:
    explicit ShapeBox(QWidget* parent = nullptr);
    void setFill(const QColor& fill, const QColor& line);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor fill_;
    QColor line_;
};

}  // namespace quillaro
