#pragma once
// What the story directors ask of other subsystems (besides sound, game/sound/SoundCalls.h):
// a view by its navigation command, the stage flag, the banner and the background load of
// the ending scene. Each call is a no-op when the scene lacks the part.
#include "game/navigation/Panel.h"

namespace bm {
class Engine;
}

namespace bm::game::story {

// Runs the navigation command (Start6, furststage, next7goalmove); where the room canvas
// has no such command, shows the view it stands for.
void view(Engine& e, const char* command, Panel panel);

// Sets stagesave1: play has begun.
void setPlayStarted(Engine& e);
bool playStarted(Engine& e);

// Removes the banner advertisement through the banner holder.
void destroyBanner(Engine& e);
// Loads the ending scene in the background.
void loadEnd(Engine& e);

} // namespace bm::game::story
