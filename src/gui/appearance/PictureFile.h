#pragma once
// The open-file filter wherever the operator chooses a picture is
// kPictureFilter. Whatever its kind, the copy keeps the program's fixed name
// (1.jpg, 底图.jpg): pictures are read by their content, not by their name.
#include "core/text/Messages.h"
