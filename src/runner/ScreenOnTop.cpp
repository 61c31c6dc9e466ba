/*
 * Follows the chain of overlay-tagged children from the running screen to its last link, and names
 * a screen by its type and, for pause and store, by which parts it still has.
 */
#include "runner/ScreenOnTop.h"

#include "gameplay/PlayArea.h"
#include "runner/SceneDump.h"
#include "screens/PauseScreen.h"
#include "screens/ShopScreen.h"
#include "shell/Overlay.h"

using namespace platform;

Node* screenOnTop() {
    Node* node = runningScreen();
    while (node) {
        Node* overlay = node->getChildByTag(kOverlayTag);
        if (!overlay) return node;
        node = overlay;
    }
    return nullptr;
}

std::string screenKind(const Node& top) {
    if (dynamic_cast<const PlayArea*>(&top)) return "run";
    if (auto* pause = dynamic_cast<const PauseScreen*>(&top)) {
        return pause->panel ? "pause" : "pause countdown";
    }
    if (auto* store = dynamic_cast<const ShopScreen*>(&top)) {
        // Tested before storePage is read, so a store without its content layer never reaches that
        // pointer.
        if (!store->contentLayer) return "store countdown";
        return store->storePage->isVisible() ? "store" : "store upgrades";
    }
    return nodeTypeName(top);
}
