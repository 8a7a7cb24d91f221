#pragma once
// Writes an SDL surface as a PNG file, through a temporary file renamed into place.
#include <SDL.h>

#include <string>

namespace bm::desktop {

// Empty on success, else what went wrong.
std::string writePng(SDL_Surface* surface, const std::string& path);

} // namespace bm::desktop
