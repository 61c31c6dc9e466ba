#pragma once
// The first scene: the splash picture and "Loading...", a request to the
// host to unpack the resource archive 1.5 s in, and, once the host reports
// success, the main menu 0.2 s later.

#include "shell/ScreenLayer.h"

class testSplash : public ScreenLayer {
  public:
    static platform::Ref<platform::Scene> createScene();

    bool init() override;
    void update(float dt) override;
    void unzipFile();
    void RedirectLevel(float dt);
};
