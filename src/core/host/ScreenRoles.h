#pragma once
// Two roles for two screens: the stage for the audience, the operator's
// console for whoever runs the show.
#include <QList>

#include "core/host/Host.h"

namespace quillaro {

// The screen the operator's console goes on, as an index into screens, or
// -1 when the stage is alone (fewer than two screens). The primary screen
// when the stage is on another one, else the first screen that does not
// hold the stage. A list that marks no screen as the stage's takes the
// primary one (else the first) for it.
int OperatorScreenIndex(const QList<ScreenInfo>& screens);

}  // namespace quillaro
