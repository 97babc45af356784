// Every caption of every window fits the room its control gives it, and no
// frame line runs through a control's text; measured with the fonts the
// program really uses (tests/gui/main.cpp installs the application font of
// the program).
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOption>
#include <optional>

#include "gui/dialogs/JournalWindow.h"
#include "gui/dialogs/PasswordWindow.h"
#include "gui/dialogs/PrizeSettingsWindow.h"
#include "gui/dialogs/ResultsWindow.h"
#include "support/ProgramStage.h"
#include "gui/widgets/TransparentLabel.h"

using namespace quillaro;
using test::ProgramStage;

namespace {

struct Caption {
    QString text;
    QRect room;  // where the control draws the text
    bool wraps;
};

QStyleOptionButton buttonOption(QAbstractButton* button) {
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    return option;
}

// The caption of a control and the rectangle its style lays the text out
// in; none for controls without one.
std::optional<Caption> captionOf(QWidget* w) {
    QStyle* style = w->style();
    if (auto* l = qobject_cast<TransparentLabel*>(w))
        return Caption{l->text(), l->rect(), true};
    if (auto* l = qobject_cast<QLabel*>(w))
        return Caption{l->text(), l->contentsRect(), l->wordWrap()};
    if (auto* b = qobject_cast<QCheckBox*>(w)) {
        const QStyleOptionButton option = buttonOption(b);
        return Caption{b->text(), style->subElementRect(QStyle::SE_CheckBoxContents, &option, b), false};
    }
    if (auto* b = qobject_cast<QRadioButton*>(w)) {
        const QStyleOptionButton option = buttonOption(b);
        return Caption{b->text(), style->subElementRect(QStyle::SE_RadioButtonContents, &option, b), false};
    }
    if (auto* b = qobject_cast<QPushButton*>(w)) {
        const QStyleOptionButton option = buttonOption(b);
        return Caption{b->text(), style->subElementRect(QStyle::SE_PushButtonContents, &option, b), false};
    }
    if (auto* g = qobject_cast<QGroupBox*>(w)) {
        QStyleOptionGroupBox option;
        option.initFrom(g);
        option.text = g->title();
        option.textAlignment = g->alignment();
        option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
        return Caption{g->title(), style->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, g),
                       false};
    }
    return std::nullopt;
}

// A caption fits when each of its lines (wrapped at the room's width where
// the control wraps) is no wider than the room, and its lines at the face's
// own spacing are no taller than the room. A single line needs only the
// height of its glyphs: faces for Chinese keep more room above and below
// their glyphs than they ever fill.
void ExpectFits(QWidget* w, const Caption& c) {
    const QFontMetrics metrics(w->font());
    const std::string name = w->objectName().toStdString() + " \"" + c.text.toStdString() + "\"";
    const QRect laid = metrics.boundingRect(QRect(QPoint(0, 0), c.room.size()),
                                            int(Qt::AlignLeft | Qt::AlignTop) | (c.wraps ? Qt::TextWordWrap : 0),
                                            c.text);
    const int lines = qMax(1, qRound(double(laid.height()) / metrics.lineSpacing()));
    if (lines > 1) {
        EXPECT_LE(laid.width(), c.room.width()) << name;
        EXPECT_LE(laid.height(), c.room.height()) << name << ": " << lines << " lines";
    } else {
        EXPECT_LE(metrics.horizontalAdvance(c.text), c.room.width()) << name;
        EXPECT_LE(metrics.tightBoundingRect(c.text).height(), c.room.height()) << name;
    }
}

// A group box's controls lie inside its frame, clear of its lines, so that
// no line of the frame runs through their text.
void ExpectInsideFrame(QGroupBox* g) {
    QStyleOptionGroupBox option;
    option.initFrom(g);
    option.text = g->title();
    option.textAlignment = g->alignment();
    option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    const QRect inside = g->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxContents, g);
    for (QWidget* w : g->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        EXPECT_TRUE(inside.contains(w->geometry())) << w->objectName().toStdString() << " at y " << w->y()
                                                    << ", inside the frame from y " << inside.top();
}

// Checks every visible caption of the window; returns how many it checked.
int ExpectAllFit(QWidget* window) {
    int checked = 0;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(window))
            continue;
        if (auto* g = qobject_cast<QGroupBox*>(w))
            ExpectInsideFrame(g);
        const std::optional<Caption> caption = captionOf(w);
        if (!caption || caption->text.isEmpty())
            continue;
        ExpectFits(w, *caption);
        ++checked;
    }
    return checked;
}

}  // namespace

TEST(CaptionFit, EveryCaptionOfEveryWindowFitsItsRectangle) {
    ProgramStage p({.shown = true});
    p.choose(QStringLiteral("其它设置"));  // the display settings panel
    PrizeSettingsWindow settings(p.window());
    ResultsWindow results(p.window());
    PasswordWindow password(p.window());
    JournalWindow journal(p.window());
    struct Window {
        const char* name;
        QWidget* widget;
        int captions;  // all of them, so that none is left out unseen
    };
    const Window windows[] = {
        // The new event's first steps hint included.
        {"main window with the display settings panel", &p.window(), 17},
        {"prize settings", &settings, 11},
        {"results", &results, 8},
        {"password", &password, 3},
        {"journal", &journal, 3},
    };
    for (const Window& w : windows) {
        SCOPED_TRACE(w.name);
        EXPECT_EQ(ExpectAllFit(w.widget), w.captions);
    }
}
