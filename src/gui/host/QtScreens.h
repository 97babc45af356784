#pragma once
// The real screens: which are connected, which one the stage is on, and the
// stage's scale on each. The scale is Qt's own high-DPI scaling given a
// factor per screen, so every widget, font, picture and painting of a
// window on that screen is drawn at it, from the full-size sources, while
// the program's own geometry stays in stage units.
#include <QObject>
#include <QString>

#include "core/host/Host.h"

class QScreen;

namespace quillaro {

class QtScreens : public QObject {
    Q_OBJECT
public:
    explicit QtScreens(QObject* parent = nullptr);

    // The stage screen's place, and its size in stage units.
    QRect stageGeometry() const;
    // How much smaller than a pixel a unit is drawn on the stage's screen:
    // below 1 only for a screen smaller than the stage, with scaling on.
    double shrink() const;
    // The stage screen as windows on it see it.
    QRect windowArea() const;
    QList<ScreenInfo> screens() const;
    void use(const QString& name) { chosen_ = name; }
    // On: each screen at least 1920 x 1080 shows the stage at StageScaleFor
    // its pixels through Qt's scaling; a smaller one keeps Qt's scale at 1
    // and the stage is shrunk to fit it (shrink()). Off: at 1.
    // Applies to the screens connected now and to those connected later.
    void scale(bool on);

    // The screen the stage is on: the chosen one when it is connected, else
    // the primary screen.
    QScreen* stageScreen() const;
    // A screen's size in its own pixels, whatever its scale.
    static QSize pixelsOf(QScreen* screen);

private:
    void applyScale(QScreen* screen);

    QString chosen_;
    bool scaled_ = false;
    bool applied_ = false;
};

}  // namespace quillaro
