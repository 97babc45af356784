#pragma once
// The one right-click menu through which the operator reaches every setting.
// Items are found by their text (also their objectName).
#include <QMenu>

namespace quillaro {

class ContextMenu : public QMenu {
    Q_OBJECT
public:
    explicit ContextMenu(QWidget* parent);

    // The item with this text, in any submenu; nullptr if there is none.
    QAction* item(const QString& text) const;
    // Opens at the mouse cursor, 3 pixels to the right and below.
    void openAtCursor();
    // Checks one item and unchecks the others of its group.
    void checkOnly(const QString& text, const QStringList& group);
};

}  // namespace quillaro
