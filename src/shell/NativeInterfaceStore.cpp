// The progress-store half of NativeInterface: each operation reads through
// its getter, writes the new value and flushes. Nothing is clamped; callers
// guard the values they show; sums and doublings only stop at the ends of
// int (SaturatingInt.h), for a store edited by hand. Operations that write several keys (opening a
// pack, the first-run seeding) commit them in one batch.

#include "platform/storage/UserDefault.h"
#include "shell/Booster.h"
#include "shell/NativeInterface.h"
#include "shell/SaturatingInt.h"

#include <string>
#include <string_view>
#include <vector>

using platform::UserDefault;

namespace {

UserDefault& store() {
    return UserDefault::instance();
}

int readInt(const char* key) {
    return store().getIntegerForKey(key, 0);
}

void writeInt(const char* key, int value) {
    store().setIntegerForKey(key, value);
    store().flush();
}

// Key of a per-booster family by Booster::Type, or null for any other number.
struct BoosterKeys {
    const char* power;
    const char* stock;
    const char* price;
    const char* collected;
    const char* used;
};

const BoosterKeys* boosterKeys(int type) {
    static const BoosterKeys keys[Booster::kCount] = {
        {"MegnetPower", "MegnetBooster", "MegnetPrice", "achivementBoosters_1",
         "achivementUsedBoosters_1"},
        {"SlowPower", "SlowBooster", "SlowPrice", "achivementBoosters_2",
         "achivementUsedBoosters_2"},
        {"BulletPower", "BulletBooster", "BulletPrice", "achivementBoosters_3",
         "achivementUsedBoosters_3"},
        {"ShieldPower", "ShieldBooster", "ShieldPrice", "achivementBoosters_4",
         "achivementUsedBoosters_4"},
    };
    return Booster::isBooster(type) ? &keys[type - Booster::Magnet] : nullptr;
}

int readBoosterKey(int type, const char* BoosterKeys::*family) {
    const BoosterKeys* keys = boosterKeys(type);
    return keys ? readInt(keys->*family) : 0;
}

// An unknown type writes nothing but still flushes.
void writeBoosterKey(int type, const char* BoosterKeys::*family, int value) {
    if (const BoosterKeys* keys = boosterKeys(type)) store().setIntegerForKey(keys->*family, value);
    store().flush();
}

// Spelled once per number, up to a bound above every achievement and pack
// number: the run asks for these keys many times in every frame.
class NumberedKeys {
  public:
    explicit NumberedKeys(std::string prefix) : prefix_(std::move(prefix)) {
        for (int number = 0; number < kSpelledAhead; ++number) keys_.push_back(spell(number));
    }

    // Good until the next call for a number past the spelled ones.
    std::string_view operator[](int number) {
        if (number >= 0 && number < static_cast<int>(keys_.size())) return keys_[number];
        other_ = spell(number);
        return other_;
    }

  private:
    static constexpr int kSpelledAhead = 64;

    std::string spell(int number) const { return prefix_ + std::to_string(number); }

    std::string prefix_;
    std::vector<std::string> keys_;
    std::string other_;
};

std::string_view achivementKey(int id) {
    static NumberedKeys keys("achivement_");
    return keys[id];
}

std::string_view packKey(int pack) {
    static NumberedKeys keys("achivement_Pack");
    return keys[pack];
}

}  // namespace

int NativeInterface::GetCoin() {
    return readInt("TotaleCoin");
}
void NativeInterface::AddCoin(int n) {
    writeInt("TotaleCoin", saturatingAdd(GetCoin(), n));
}
void NativeInterface::DeductCoin(int n) {
    writeInt("TotaleCoin", saturatingSubtract(GetCoin(), n));
}

int NativeInterface::GetLife() {
    return readInt("TotaleLife");
}
void NativeInterface::AddLife(int n) {
    writeInt("TotaleLife", saturatingAdd(GetLife(), n));
}
void NativeInterface::DeductLife(int n) {
    writeInt("TotaleLife", saturatingSubtract(GetLife(), n));
}

int NativeInterface::GetPower(int type) {
    return readBoosterKey(type, &BoosterKeys::power);
}
void NativeInterface::UpgradePower(int type) {
    writeBoosterKey(type, &BoosterKeys::power, saturatingAdd(GetPower(type), 1));
}

int NativeInterface::GetBooster(int type) {
    return readBoosterKey(type, &BoosterKeys::stock);
}
void NativeInterface::AddBooster(int type, int n) {
    writeBoosterKey(type, &BoosterKeys::stock, saturatingAdd(GetBooster(type), n));
}
void NativeInterface::DeductBooster(int type, int n) {
    writeBoosterKey(type, &BoosterKeys::stock, saturatingSubtract(GetBooster(type), n));
}

int NativeInterface::getPowerPrice(int type) {
    return readBoosterKey(type, &BoosterKeys::price);
}
void NativeInterface::UpgradePowerPrice(int type) {
    writeBoosterKey(type, &BoosterKeys::price, saturatingMultiply(2, getPowerPrice(type)));
}

int NativeInterface::getAchivementCoin() {
    return readInt("achivementCoin");
}
void NativeInterface::addAchivementCoin(int n) {
    writeInt("achivementCoin", saturatingAdd(getAchivementCoin(), n));
}
void NativeInterface::resetAchivementCoin() {
    writeInt("achivementCoin", 0);
}

int NativeInterface::getAchivementKilometers() {
    return readInt("achivementKilometers");
}
void NativeInterface::addAchivementKilometers(int n) {
    writeInt("achivementKilometers", saturatingAdd(getAchivementKilometers(), n));
}
void NativeInterface::resetAchivementKilometers() {
    writeInt("achivementKilometers", 0);
}

int NativeInterface::getAchivementBoosters(int type) {
    return readBoosterKey(type, &BoosterKeys::collected);
}
void NativeInterface::addAchivementBoosters(int type, int n) {
    writeBoosterKey(type, &BoosterKeys::collected, saturatingAdd(getAchivementBoosters(type), n));
}
void NativeInterface::resetAchivementBoosters(int type) {
    writeBoosterKey(type, &BoosterKeys::collected, 0);
}

int NativeInterface::getAchivementUsedBoosters(int type) {
    return readBoosterKey(type, &BoosterKeys::used);
}
void NativeInterface::addAchivementUsedBoosters(int type, int n) {
    writeBoosterKey(type, &BoosterKeys::used, saturatingAdd(getAchivementUsedBoosters(type), n));
}
void NativeInterface::resetAchivementUsedBoosters(int type) {
    writeBoosterKey(type, &BoosterKeys::used, 0);
}

bool NativeInterface::isAchivementUnlock(int id) {
    return store().getBoolForKey(achivementKey(id), false);
}
void NativeInterface::unlockAchivement(int id) {
    store().setBoolForKey(achivementKey(id), true);
    store().flush();
}

bool NativeInterface::isUnableAchivementPack(int pack) {
    return store().getBoolForKey(packKey(pack), false);
}
void NativeInterface::unableAchivementPack(int pack) {
    UserDefault::Batch opening;
    store().setBoolForKey(packKey(pack), true);
    store().flush();
    writeInt("currentAchivement", pack);
}

void NativeInterface::seedFirstRun() {
    store().setFloatForKey("ScaleRatio", 1.0f);
    store().flush();
    if (store().getBoolForKey("IasAppLoadeFirstTime", false)) return;
    // One commit: a launch that ends before it seeds again next time, and
    // none leaves an installation without its coins, boosters or first pack.
    UserDefault::Batch seeding;
    writeInt("TotaleCoin", 100);
    for (int type : Booster::kAll) {
        store().setIntegerForKey(boosterKeys(type)->power, 1);
        store().setIntegerForKey(boosterKeys(type)->stock, 3);
    }
    store().flush();
    const int prices[Booster::kCount] = {400, 500, 800, 1000};
    for (int type : Booster::kAll) {
        store().setIntegerForKey(boosterKeys(type)->price, prices[type - 1]);
    }
    store().flush();
    unableAchivementPack(1);
    store().setBoolForKey("IasAppLoadeFirstTime", true);
    store().flush();
}
