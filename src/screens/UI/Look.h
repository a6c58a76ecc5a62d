// The game's one look, shared by the panel templates, the sprite generator
// (tools/make_sprites.py, which holds the same palette) and the screenshot checks: a small
// palette, the two shipped fonts and the generated sprites. Templates lay out at the 1080 x 1920
// reference; every control a finger presses is at least kMinHitSize reference units on each
// side (44 px at 540 x 960 is 88 units), and the main buttons are far larger.
//
// Template conventions: titles in kFontBold, white with a kInk drop shadow (offset 6, -6);
// body text in kFontRegular; the main call to action is a kButtonPrimary sprite tinted kGreen
// with a white label; coins are kSpriteCoin with kGold numbers; round HUD buttons are
// kSpriteRoundButton tinted kNavy with a white icon on top.
#pragma once
#include <glm/vec4.hpp>

namespace vantry::ProjectInitializer::UI::Look {

// Palette (linear 0..1 RGBA, the same values as the generator's).
inline constexpr glm::vec4 kSkyTop{0.114f, 0.153f, 0.412f, 1.0f};     // #1D2769
inline constexpr glm::vec4 kSkyBottom{0.306f, 0.227f, 0.639f, 1.0f};  // #4E3AA3
inline constexpr glm::vec4 kNavy{0.078f, 0.102f, 0.239f, 1.0f};       // #141A3D
inline constexpr glm::vec4 kInk{0.043f, 0.055f, 0.141f, 1.0f};        // #0B0E24
inline constexpr glm::vec4 kGreen{0.090f, 0.620f, 0.306f, 1.0f};      // #179E4E, white text on it reads at 3.5:1
inline constexpr glm::vec4 kGold{1.0f, 0.784f, 0.239f, 1.0f};         // #FFC83D
inline constexpr glm::vec4 kCoral{1.0f, 0.353f, 0.373f, 1.0f};        // #FF5A5F
inline constexpr glm::vec4 kViolet{0.557f, 0.361f, 0.969f, 1.0f};     // #8E5CF7
inline constexpr glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr glm::vec4 kDim{0.0f, 0.0f, 0.0f, 0.55f};             // behind pop-ups

inline constexpr const char* kFontBold = "fonts/DejaVuSans-Bold";
inline constexpr const char* kFontRegular = "fonts/DejaVuSans";

// Generated sprites (white or grey shapes, tinted by the image colour, except the coin).
inline constexpr const char* kSpriteCoin = "sprites/ui/Coin";
inline constexpr const char* kSpriteRestart = "sprites/ui/IconRestart";
inline constexpr const char* kSpriteStore = "sprites/ui/IconStore";
inline constexpr const char* kSpritePlay = "sprites/ui/IconPlay";
inline constexpr const char* kSpriteClose = "sprites/ui/IconClose";
inline constexpr const char* kSpriteVideo = "sprites/ui/BadgeVideo";
inline constexpr const char* kSpriteHand = "sprites/ui/TutorialHand";
inline constexpr const char* kSpriteButtonPrimary = "sprites/ui/ButtonPrimary";  // 640 x 200
inline constexpr const char* kSpriteRoundButton = "sprites/ui/RoundButton";
inline constexpr const char* kSpritePill = "sprites/ui/Pill";                    // 360 x 110
inline constexpr const char* kSpriteCard = "sprites/ui/Card";                    // 900 x 1100
inline constexpr const char* kSpriteSky = "sprites/ui/Sky";                      // vertical gradient

inline constexpr float kMinHitSize = 88.0f;

}  // namespace vantry::ProjectInitializer::UI::Look
