/*
 * Opens the link's address, without separately held GET parameters, through the desktop opener.
 */
#include "WebsiteLink.h"

#include "../platform/DesktopOpener.h"

void WebsiteLink::clicked() { platform::openWithDesktop (getURL().toString (false).toStdString()); }
