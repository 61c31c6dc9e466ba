/*
 * Logs each alert, then passes its message and title to the page's dialog call.
 */
#include "web/PageMessageBox.h"

#include "platform/runtime/Log.h"
#include "web/PageCalls.h"

void PageMessageBox::show(const std::string& message, const std::string& title) {
    platform::log("alert \"%s\": %s", title.c_str(), message.c_str());
    kelvara_page_show_alert(message.c_str(), title.c_str());
}
