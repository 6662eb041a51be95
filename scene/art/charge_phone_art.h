#pragma once
// The desk of Charge the phone, drawn by the game in colour, seen from above: a cutting mat, a
// charger with its USB-C connector, the phone with an empty battery, and what lies in the way
// (open scissors, spilt water, loose drops, a coffee mug, a sleeping cat). Every picture is
// painted at kChargeArtPixelsPerUnit pixels per scene unit; its size in scene units is its
// pixels over that (ChargeArtSize).
#include "engine/math/math.h"
#include "engine/render/sprite_registry.h"

namespace scene {

inline constexpr float kChargeArtPixelsPerUnit = 180;

inline constexpr const char* kChargeMat = "charge_mat";
inline constexpr const char* kChargeCharger = "charge_charger";
/// The connector pointing along +x, its cable leaving from the left.
inline constexpr const char* kChargeConnector = "charge_connector";
/// The column of the front of the connector's boot, where its metal tip begins: pixels from the
/// picture's left edge.
inline constexpr float kChargeConnectorFront = 100;
inline constexpr const char* kChargePhone = "charge_phone";
/// Open scissors, handles on the left, blades pointing along +x.
inline constexpr const char* kChargeScissors = "charge_scissors";
inline constexpr const char* kChargeSpill = "charge_spill";
inline constexpr const char* kChargeDrop = "charge_drop";
inline constexpr const char* kChargeMug = "charge_mug";
/// A cat asleep on its side, head on the left, its tail curled under it.
inline constexpr const char* kChargeCat = "charge_cat";

/// The picture's size in scene units (by name; zero for any other name).
[[nodiscard]] engine::Vec2 ChargeArtSize(const char* sprite) noexcept;

/// Registers the pictures above in `sprites`, each painted when first drawn.
void RegisterChargePhoneArt(engine::render::SpriteRegistry& sprites);

}  // namespace scene
