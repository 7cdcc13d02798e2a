/*
 * Builds the local game-services client from a fixed table of leaderboard and achievement entries
 * and a sign-in answer read from the environment.
 */
#include "services/game_services_setup.h"

#include <cstdlib>

#include "engine/engine.h"
#include "services/gpgs_ids.h"

LocalGameServicesSettings GameServicesConsole() {
    LocalGameServicesSettings settings;
    settings.leaderboards = {{GPGSIds::leaderboard_leaderboard, "Total stars"}};
    settings.achievements = {{GPGSIds::achievement_begginer, "Beginner"},
                             {GPGSIds::achievement_intermediate, "Intermediate"},
                             {GPGSIds::achievement_master, "Master"},
                             {GPGSIds::achievement_intermediate_master, "Intermediate Master"},
                             {GPGSIds::achievement_king, "King"}};
    return settings;
}

std::shared_ptr<GameServicesClient> MakeGameServicesClient(engine::GameObject& host) {
    LocalGameServicesSettings settings = GameServicesConsole();
    // The result holds either an answer or a text telling what was wrong. The text is only logged,
    // and the default signIn of the settings stays. An unset variable reaches the parser as null.
    auto answer = ParseSignInSetting(std::getenv("UNBROKEN_SIGN_IN"));
    if (auto* chosen = std::get_if<SignInAnswer>(&answer))
        settings.signIn = *chosen;
    else
        engine::DebugLog(std::get<std::string>(answer) + "; signing in as usual");
    return std::make_shared<LocalGameServices>(host, std::move(settings));
}
