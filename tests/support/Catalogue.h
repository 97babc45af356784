/*
 * Checks one control, found by objectName anywhere under a root, against one expected row of the
 * design catalogue. It compares the control's class name without namespace, its parent's
 * objectName and its text. For widgets it also compares geometry, hidden and disabled state, and
 * for DesignTimer the interval. textOf reads the text by trying a fixed list of types. A missing
 * control or parent ends the check at once with a fatal assertion, so the later checks never touch
 * a null pointer.
 */
#pragma once
// Checks one control of a window against its row of the design catalogue.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRect>
#include <QWidget>

#include "gui/widgets/DesignTimer.h"
#include "gui/widgets/TransparentLabel.h"

namespace quillaro::test {

// One expected control; only name, kind and parent have no default, so a row for an invisible
// control can stop after them.
struct ControlRow {
    const char* name;
    const char* kind;     // class name without namespace
    QString parent;       // objectName of the parent
    QRect geometry{};     // empty for invisible controls
    const char* text = "";
    bool hidden = false;
    bool disabled = false;
    int interval = -1;    // timers only
};

// The first matching cast wins; any other type gives an empty string, which matches a row whose
// text keeps its "" default.
inline QString textOf(QObject* object) {
    if (auto* l = qobject_cast<TransparentLabel*>(object))
        return l->text();
    if (auto* l = qobject_cast<QLabel*>(object))
        return l->text();
    if (auto* e = qobject_cast<QLineEdit*>(object))
        return e->text();
    if (auto* b = qobject_cast<QAbstractButton*>(object))
        return b->text();
    if (auto* g = qobject_cast<QGroupBox*>(object))
        return g->title();
    return QString();
}

inline void ExpectControl(QObject* root, const ControlRow& row) {
    const QString name = QString::fromUtf8(row.name);
    QObject* object = root->findChild<QObject*>(name);
    ASSERT_NE(object, nullptr) << row.name;
    QString kind = QString::fromLatin1(object->metaObject()->className());
    // Keeps what follows the last "::", e.g. "quillaro::DesignTimer" becomes "DesignTimer"; a name
    // without "::" stays whole.
    kind = kind.section(QStringLiteral("::"), -1);
    EXPECT_EQ(kind, QString::fromLatin1(row.kind)) << row.name;
    ASSERT_NE(object->parent(), nullptr) << row.name;
    EXPECT_EQ(object->parent()->objectName(), row.parent) << row.name;
    EXPECT_EQ(textOf(object), QString::fromUtf8(row.text)) << row.name;
    if (auto* w = qobject_cast<QWidget*>(object)) {
        EXPECT_EQ(w->geometry(), row.geometry) << row.name;
        EXPECT_EQ(w->isHidden(), row.hidden) << row.name;
        // isEnabled is also false when an ancestor is disabled, so such a control must be listed
        // as disabled.
        EXPECT_EQ(!w->isEnabled(), row.disabled) << row.name;
    }
    if (auto* t = qobject_cast<DesignTimer*>(object)) {
        EXPECT_EQ(t->interval(), row.interval) << row.name;
    }
}

}  // namespace quillaro::test
