// NativeInterface::ScaleView: the host squeezes or stretches the running
// scene vertically towards its top edge.

#include "platform/action/Scale.h"
#include "platform/runtime/Director.h"
#include "platform/storage/UserDefault.h"
#include "shell/Globals.h"
#include "shell/NativeInterface.h"

using namespace platform;

void NativeInterface::ScaleView() {
    Scene* scene = Director::instance().runningScene();
    if (!scene) return;
    if (scene->scaleY() == scaleRatio) return;
    scene->setAnchorPoint({0.5f, 1.0f});
    scene->setScaleY(1.0f);
    scene->runAction(ScaleTo::create(0.5, 1.0f, scaleRatio));
    UserDefault::instance().setFloatForKey("ScaleRatio", scaleRatio);
    UserDefault::instance().flush();
}
