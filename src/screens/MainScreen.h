#pragma once
// The main menu. For now only the screen the splash leads to: its
// background and title; its buttons come with the menus.

#include "shell/ScreenLayer.h"

class MainScreen : public ScreenLayer {
  public:
    static platform::Ref<platform::Scene> createScene();
    static platform::Ref<MainScreen> create();

    bool init() override;
};
