#pragma once
// The three scenes of the game, loaded by name.
namespace bm::game::scenes {
inline constexpr const char* Title = "Title";
inline constexpr const char* SampleScene = "SampleScene";
inline constexpr const char* End = "End";
} // namespace bm::game::scenes
