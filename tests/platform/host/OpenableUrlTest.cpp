#include <gtest/gtest.h>

#include "platform/host/OpenableUrl.h"

using platform::isOpenableUrl;

TEST(OpenableUrlTest, OnlyPlainHttpAndHttpsUrlsAreOpened) {
    struct Case {
        const char* url;
        bool openable;
    } cases[] = {
        {"http://example.com", true},
        {"https://example.com/", true},
        {"HTTPS://Example.COM/games?id=42&from=menu#top", true},
        {"https://play.google.com/store/apps/details?id=com.kelvara", true},
        {"http://localhost:8080/a%20b", true},
        {"http://[::1]:80/", true},
        {"https://en.example.org/wiki/Runner_(game)", true},

        {"", false},
        {"example.com", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"ftp://example.com/", false},
        {"; rm -rf ~", false},
        {"http://", false},
        {"https:///etc/passwd", false},
        {"http:/example.com", false},
        {"http://exa mple.com", false},
        {"http://example.com/a b", false},
        {"http://example.com/\n--new-window", false},
        {"http://example.com/\"onload", false},
        {"http://example.com/`reboot`", false},
        {"http://example.com/a\\b", false},
        {"http://-oProxyCommand=x/", false},
        {"http://user:secret@example.com/", false},
        {"http://example.com:/", false},
        {"http://example.com:99999999/", false},
        {"http://example.com/%zz", false},
        {"http://example.com/%4", false},
        {"http://exämple.com/", false},
        {" http://example.com", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(isOpenableUrl(c.url), c.openable);
    }
}
