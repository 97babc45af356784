#pragma once
// What the other behaviours on the stage may ask of the draw, which owns
// the highlight, the picture it takes out of a slot and the keys.
#include "core/picture/Picture.h"

namespace quillaro {

class DrawOnStage {
public:
    virtual ~DrawOnStage() = default;
    // The picture of slot 1..8 as the audience knows it, also while the
    // highlight has taken it out of its box.
    virtual Picture slotPicture(int slot) const = 0;
    // Forgets the picture the highlight took out, so that a slot picture
    // replaced meanwhile is not put back over the new one.
    virtual void forgetSavedPicture() = 0;
    // While paused, no key starts or stops the draw (the keyboard belongs
    // to the display settings panel).
    virtual void pauseKeys(bool paused) = 0;
    // The operator starts or stops from a window of their own (the
    // console's button, or its keys: byKey), as Space does on the stage:
    // nothing while the prize is on its way, and a key nothing while the
    // keys are paused.
    virtual void operatorPress(bool byKey) = 0;
};

}  // namespace quillaro
