// An upward include: the store may not use a widget.
#include "core/store/Bad.h"
#include "gui/widgets/PictureBox.h"
