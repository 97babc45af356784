/*
 * Builds fixed-size modal dialogs from a design. The constructor fixes the window's flags, size,
 * modality and design font, and centres the window on the screen rectangle it is given. The add
 * helpers each create one named child control at its design geometry. ShownSlotPicture asks the
 * draw for a slot's picture when a draw object exists, and otherwise reads the main window's slot
 * frame.
 */
#include "gui/dialogs/DesignDialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "gui/stage/AppContext.h"
#include "gui/stage/DrawOnStage.h"
#include "gui/stage/MainWindow.h"
#include "gui/widgets/DesignFont.h"
#include "gui/widgets/PictureBox.h"

namespace quillaro {

DesignDialog::DesignDialog(const QString& name, const QString& caption, QSize size, QRect screen, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint) {
    setObjectName(name);
    setWindowTitle(caption);
    // ApplicationModal blocks input to every other window of the program while the dialog is open.
    setWindowModality(Qt::ApplicationModal);
    setFont(DesignDefaultFont());
    setFixedSize(size);
    // Centred on the screen the stage is on.
    move(screen.x() + (screen.width() - size.width()) / 2, screen.y() + (screen.height() - size.height()) / 2);
}

QLabel* DesignDialog::addLabel(QWidget* parent, const QString& name, const QString& text, QRect geometry) {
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

PictureBox* DesignDialog::addSlotPicture(int slot, int left) {
    auto* box = new PictureBox(this);
    box->setObjectName(QStringLiteral("图片框%1").arg(slot));
    // Slots 1-4 and 5-8 share the same four rows: (slot - 1) % 4 picks the row, so slot 6 sits at
    // top 74. The caller's left picks the column.
    box->setGeometry(left, kSlotRowTops[(slot - 1) % 4], 100, 40);
    return box;
}

Picture ShownSlotPicture(MainWindow& window, int slot) {
    // When a draw object exists, it supplies the picture for the slot. Without one, a slot outside
    // 1..8 gives an empty Picture instead of indexing past SlotFrames.
    if (DrawOnStage* draw = window.draw())
        return draw->slotPicture(slot);
    return slot >= 1 && slot <= 8 ? window.controls().SlotFrames[slot - 1]->picture() : Picture();
}

}  // namespace quillaro
