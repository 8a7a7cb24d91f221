/*
 * Cycles a position's mark on each press and solves the board when all marks match. OnMarkButton
 * changes the mark, shows it, then compares, so the last picture is updated before Clear starts
 * the frame's solve steps. setSprites loads the pictures that ShowMark looks up by mark value.
 */
#include "game/boards/MarkBoard.h"

#include "engine/scene/scene_object.h"
#include "game/sound/SoundCalls.h"

namespace bm::game {

void MarkBoard::OnMarkButton(int position) {
    // A button wired to a position the board does not have changes nothing.
    if (position < 0 || position >= static_cast<int>(currentMarks_.size())) return;
    sound::effect(engine(), 14);
    ChangeMark(position);
    ShowMark(position);
    if (IsAllClearMark()) Clear();
}

void MarkBoard::ChangeMark(int position) {
    int& m = currentMarks_[static_cast<std::size_t>(position)];
    // Marks run from 0 to marks_ - 1: with 4 marks, 2 becomes 3 and 3 becomes 0.
    m = m + 1 > marks_ - 1 ? 0 : m + 1;
}

void MarkBoard::ShowMark(int position) {
    auto p = static_cast<std::size_t>(position);
    if (p >= buttons.size() || !buttons[p]) return;
    auto m = static_cast<std::size_t>(currentMarks_[p]);
    if (m < resourceSprites.size()) buttons[p]->setPicture(resourceSprites[m]);
}

bool MarkBoard::IsAllClearMark() const {
    for (std::size_t i = 0; i < currentMarks_.size(); ++i)
        if (currentMarks_[i] != correctAnswerMarks_[i]) return false;
    return true;
}

void MarkBoard::Clear() {
    // On failure the marks stay as they are, so solving takes a later press that matches again.
    if (!precondition()) return;
    useItem();
    solveSteps(false);
}

Status MarkBoard::setSprites(const json& v, LoadContext&) {
    if (!v.is_array()) return Error{"expected a list of picture names, got " + jsonTypeName(v)};
    if (v.size() < static_cast<std::size_t>(marks_))
        return Error{"needs " + std::to_string(marks_) + " mark pictures, got " +
                     std::to_string(v.size())};
    // Filled aside, so a bad element leaves the earlier pictures in place.
    std::vector<std::string> out;
    for (std::size_t i = 0; i < v.size(); ++i) {
        auto s = asString(v[i]);
        if (!s) return Error{"element " + std::to_string(i) + ": expected a picture name"};
        out.push_back(*s);
    }
    resourceSprites = std::move(out);
    return {};
}

} // namespace bm::game
