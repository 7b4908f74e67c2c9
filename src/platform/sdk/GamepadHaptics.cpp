/*
 * Plays taps and vibrations as rumble on one controller held open through SDL. Requests go through
 * Rumble, which asks Controller for a usable pad. Controller keeps the held one while it is
 * attached and otherwise searches again, so pads can come and go while the game runs. Between
 * calls only the SDL instance id is stored, not a pointer.
 */
#include "platform/sdk/GamepadHaptics.h"

#include <SDL.h>

#include <algorithm>

#include "platform/core/Log.h"

namespace sb {
namespace {
// A tap is a short knock: the light one on the high-frequency motor alone, the medium one on both.
constexpr int kLightTapMs = 30;
constexpr int kMediumTapMs = 60;
}  // namespace

GamepadHaptics::GamepadHaptics() {
  available_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
  if (!available_) log::Warn("haptics: no game controller support ({}); haptics are off", SDL_GetError());
}

GamepadHaptics::~GamepadHaptics() {
  if (!available_) return;
  // The pad must be closed while the subsystem it belongs to is still up.
  CloseController();
  SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void GamepadHaptics::LightTap() { Rumble(0, 0x6000, kLightTapMs); }
void GamepadHaptics::MediumTap() { Rumble(0x6000, 0xA000, kMediumTapMs); }
void GamepadHaptics::Vibrate(int milliseconds) { Rumble(0xC000, 0xC000, milliseconds); }

void GamepadHaptics::Rumble(uint16_t low, uint16_t high, int milliseconds) {
  if (milliseconds <= 0) return;
  int32_t id = Controller();
  if (id < 0) return;
  // SDL replaces a rumble that is still running, so a light tap cuts a long vibration short.
  SDL_GameControllerRumble(SDL_GameControllerFromInstanceID(id), low, high, Uint32(milliseconds));
}

int32_t GamepadHaptics::Controller() {
  if (!available_) return -1;
  SDL_GameController* held = controller_ >= 0 ? SDL_GameControllerFromInstanceID(controller_) : nullptr;
  if (held && SDL_GameControllerGetAttached(held)) return controller_;
  CloseController();  // unplugged: let go of it and look again
  controller_ = OpenFirstRumbler();
  return controller_;
}

int32_t GamepadHaptics::OpenFirstRumbler() {
  for (int i = 0; i < SDL_NumJoysticks(); ++i) {
    if (!SDL_IsGameController(i)) continue;
    SDL_GameController* pad = SDL_GameControllerOpen(i);
    if (!pad) continue;
    if (SDL_GameControllerHasRumble(pad)) {
      const char* name = SDL_GameControllerName(pad);
      log::Info("haptics: rumble on {}", name ? name : "a game controller");
      // The instance id stays with this pad, while the index i can shift when devices come or go.
      return SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
    }
    // It was opened only to ask about rumble, so it is released before trying the next.
    SDL_GameControllerClose(pad);
  }
  return -1;
}

void GamepadHaptics::CloseController() {
  if (controller_ < 0) return;
  if (SDL_GameController* pad = SDL_GameControllerFromInstanceID(controller_)) SDL_GameControllerClose(pad);
  controller_ = -1;
}

}  // namespace sb
