#pragma once
// A track object: coin, booster pickup, wiper arm or obstacle brick. It is its
// picture, its node tag (the object's kind now, which a wiper changes as it
// triggers and passes) and a physics body whose tag keeps the kind it was
// created with. The four take-out operations end its life on the track.

#include <string>

#include "platform/nodes/Sprite.h"

class WallBall : public platform::Sprite {
  public:
    // The two leading integers are unused. The position is the caller's to set.
    static platform::Ref<WallBall> create(int, int, int kind, const std::string& picture,
                                          platform::Vec2 position);

    bool init(int, int, int kind, const std::string& picture, platform::Vec2 position);

    void collectCoin();
    // The booster itself is started by whoever took the pickup.
    void collectPowerUp(int b);
    // The arm stays where it is but no longer meets the character.
    void removeWiper();
    void removeBlock();

    // Nothing happens to a track object a frame; it is not scheduled.
    void update(float dt) override;

  private:
    void leaveTrack();
};
