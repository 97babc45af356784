/*
 * Declares the two menu actions that show help and about messages through a Host.
 */
#pragma once

namespace quillaro {
class Host;
void ShowHelp(Host& host);
void ShowAbout(Host& host);
}  // namespace quillaro
