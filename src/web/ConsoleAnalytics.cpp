/*
 * Writes each session start and screen name as a line to the page's console.
 */
#include "web/ConsoleAnalytics.h"

#include "web/PageCalls.h"

void ConsoleAnalytics::doStartSession() {
    kelvara_page_log("analytics: session");
}

void ConsoleAnalytics::doLogScreen(const std::string& name) {
    kelvara_page_log(("analytics: screen " + name).c_str());
}
