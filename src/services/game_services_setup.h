#pragma once

#include <memory>

#include "services/clients/local_game_services.h"

namespace engine {
class GameObject;
}

// The game's entries in the game-services console, with the titles players see.
LocalGameServicesSettings GameServicesConsole();

// The client the game plays with: the local one, its sign-in answer taken from UNBROKEN_SIGN_IN.
std::shared_ptr<GameServicesClient> MakeGameServicesClient(engine::GameObject& host);
