// The window a second copy shows its message in closes on the keys and
// the close button a player would use.

#include <SDL.h>
#include <gtest/gtest.h>

#include "app/AlertWindow.h"
#include "platform/files/FileUtils.h"

TEST(AlertWindowTest, EnterEscapeOrClosingTheWindowCloseIt) {
    platform::FileUtils::instance().setResourceRoot(KELVARA_SOURCE_DIR "/assets/bundled/");
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    const volatile std::sig_atomic_t keepGoing = 0;
    for (SDL_EventType type : {SDL_KEYDOWN, SDL_QUIT}) {
        for (SDL_Keycode key : {SDLK_RETURN, SDLK_ESCAPE}) {
            SDL_Event event{};
            event.type = type;
            event.key.keysym.sym = key;
            SDL_PushEvent(&event);
            EXPECT_TRUE(
                showAlertWindow({"Kelvara is already running.", "Kelvara"}, 768, 1024, keepGoing));
        }
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}
