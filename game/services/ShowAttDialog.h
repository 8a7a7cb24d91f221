#pragma once
// ShowAttDialog: the tracking-consent dialog. No step of the game asks for consent, so it
// has nothing to do.
namespace bm::game {

class ShowAttDialog {};

} // namespace bm::game
