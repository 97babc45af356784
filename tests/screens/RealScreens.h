#pragma once
// The screens tests' program on the offscreen platform's real screens (the
// laptop and the 4K projector of main.cpp): the screen questions go to
// QtScreens, every other question to the scripted host.
#include <QGuiApplication>
#include <QScreen>

#include "gui/host/QtScreens.h"
#include "support/ProgramStage.h"

namespace quillaro::test {

inline void OnRealScreens(ProgramStage& p, QtScreens& screens) {
    p.host.realScreens = ScriptedHost::RealScreens{
        [&screens] { return screens.stageGeometry(); }, [&screens] { return screens.screens(); },
        [&screens](const QString& name) { screens.use(name); }, [&screens](bool on) { screens.scale(on); },
        [&screens] { return screens.shrink(); }, [&screens] { return screens.windowArea(); }};
}

inline QScreen* ScreenNamed(const QString& name) {
    for (QScreen* screen : QGuiApplication::screens())
        if (screen->name() == name)
            return screen;
    return nullptr;
}

}  // namespace quillaro::test
