#pragma once
// The class list of each folder of game/ (defined in that folder's classes.cpp).
namespace bm {
class Registry;
}

namespace bm::game {
void registerProgressClasses(Registry& r);
void registerInventoryClasses(Registry& r);
void registerNavigationClasses(Registry& r);
void registerBoardClasses(Registry& r);
void registerSpotClasses(Registry& r);
void registerHintClasses(Registry& r);
void registerStoryClasses(Registry& r);
void registerSoundClasses(Registry& r);
void registerServiceClasses(Registry& r);
} // namespace bm::game
