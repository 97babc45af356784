/*
 * Assigns the operator's console a screen other than the stage's, preferring the primary screen.
 */
#include "core/host/ScreenRoles.h"

namespace quillaro {

int OperatorScreenIndex(const QList<ScreenInfo>& screens) {
    if (screens.size() < 2)
        return -1;
    const auto firstWhere = [&screens](auto test) {
        for (int i = 0; i < screens.size(); ++i)
            if (test(screens[i]))
                return i;
        return -1;
    };
    const int primary = firstWhere([](const ScreenInfo& s) { return s.primary; });
    int stage = firstWhere([](const ScreenInfo& s) { return s.stage; });
    if (stage < 0)
        stage = primary >= 0 ? primary : 0;
    if (primary >= 0 && primary != stage)
        return primary;
    // The stage shares the primary screen here, so the first other screen is used.
    return stage == 0 ? 1 : 0;
}

}  // namespace quillaro
