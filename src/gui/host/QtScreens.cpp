#include "gui/host/QtScreens.h"

#include <QGuiApplication>
#include <QScreen>
#include <algorithm>
#include <QtGui/private/qhighdpiscaling_p.h>
#include <qpa/qplatformscreen.h>

#include "core/text/StageScale.h"

namespace quillaro {

QtScreens::QtScreens(QObject* parent) : QObject(parent) {
    connect(qApp, &QGuiApplication::screenAdded, this, [this](QScreen* screen) { applyScale(screen); });
}

QSize QtScreens::pixelsOf(QScreen* screen) {
    if (!screen)
        return {};
    if (const QPlatformScreen* platform = screen->handle())
        return platform->geometry().size();
    return screen->geometry().size();
}

QScreen* QtScreens::stageScreen() const {
    if (!chosen_.isEmpty())
        for (QScreen* screen : QGuiApplication::screens())
            if (screen->name() == chosen_)
                return screen;
    return QGuiApplication::primaryScreen();
}

QRect QtScreens::windowArea() const {
    if (QScreen* screen = stageScreen())
        return screen->geometry();
    return {0, 0, 1024, 768};
}

double QtScreens::shrink() const {
    QScreen* screen = stageScreen();
    if (!scaled_ || !screen)
        return 1.0;
    const double s = StageScaleFor(pixelsOf(screen));
    return s > 0 && s < 1 ? s : 1.0;
}

QRect QtScreens::stageGeometry() const {
    QRect area = windowArea();
    const double s = shrink();
    if (s < 1)
        area.setSize(QSize(qRound(area.width() / s), qRound(area.height() / s)));
    return area;
}

QList<ScreenInfo> QtScreens::screens() const {
    QList<ScreenInfo> list;
    QScreen* stage = stageScreen();
    for (QScreen* screen : QGuiApplication::screens())
        list.append({screen->name(), pixelsOf(screen), screen == stage, screen->model(),
                     screen == QGuiApplication::primaryScreen()});
    return list;
}

void QtScreens::scale(bool on) {
    if (applied_ && scaled_ == on)
        return;
    applied_ = true;
    scaled_ = on;
    for (QScreen* screen : QGuiApplication::screens())
        applyScale(screen);
}

void QtScreens::applyScale(QScreen* screen) {
    // The platform may scale a screen already (a desktop set to 200 %); the
    // factor given here comes on top of it, so it is taken out first.
    QHighDpiScaling::setScreenFactor(screen, 1.0);
    if (!scaled_)
        return;
    const double platform = screen->devicePixelRatio();
    // Qt paints at least one device pixel per unit (a ratio below 1 is
    // taken as 1): a screen smaller than the stage stays at 1 here, and the
    // stage is shrunk by a view instead (shrink()).
    const double wanted = std::max(1.0, StageScaleFor(pixelsOf(screen)));
    if (platform > 0 && wanted > 0)
        QHighDpiScaling::setScreenFactor(screen, wanted / platform);
}

}  // namespace quillaro
