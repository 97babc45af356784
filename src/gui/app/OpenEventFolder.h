#pragma once
// Taking the event folder for this run, before the main window is built.
#include "core/store/FolderLock.h"
#include "core/store/ProgramFiles.h"
#include "core/host/Host.h"
#include "core/text/Messages.h"

namespace quillaro {

// Locks the folder (or tells the operator that another copy runs there, or
// that the folder cannot even be opened, and returns false without touching
// any file), removes the temporary files a killed run left behind, tells the
// operator once about a settings or results file that will be left alone for
// this run, and brings the won counts up to the journal when a killed run
// left them an event behind (a difference no such event explains is told,
// and nothing changed).
bool OpenEventFolder(Host& host, const ProgramFiles& files, FolderLock& lock);

}  // namespace quillaro
