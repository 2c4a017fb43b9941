/*
 * Keeps undo steps as text differences, each stored with its reverse. Record cuts the change out
 * of two whole texts and appends it or joins it to the typing before; Undo and Redo only move
 * done_ and hand out the change, leaving the text to the caller. Steps below done_ are done, those
 * from it on are undone.
 */
#include "ui/forms/win32/text_history.h"

#include <algorithm>
#include <utility>

namespace tovalune {
namespace {

bool IsLineBreak(wchar_t c) { return c == L'\r' || c == L'\n'; }

}  // namespace

TextChange ChangeBetween(const std::wstring& before, const std::wstring& after) {
    const std::size_t shorter = std::min(before.size(), after.size());
    std::size_t head = 0;
    while (head < shorter && before[head] == after[head]) ++head;
    std::size_t tail = 0;
    // The tail stops where the head ended, or the two would overlap: "aa" to "aaa" has head 2 and
    // tail 0, so "a" is inserted at 2.
    while (tail < shorter - head &&
           before[before.size() - 1 - tail] == after[after.size() - 1 - tail]) {
        ++tail;
    }
    return {head, before.substr(head, before.size() - head - tail),
            after.substr(head, after.size() - head - tail)};
}

void ApplyChange(std::wstring& text, const TextChange& change) {
    text.replace(change.at, change.removed.size(), change.inserted);
}

TextChange Reversed(const TextChange& change) {
    return {change.at, change.inserted, change.removed};
}

void TextHistory::Record(const std::wstring& before, const std::wstring& after, Kind kind) {
    TextChange change = ChangeBetween(before, after);
    if (change.removed.empty() && change.inserted.empty()) return;
    // The undone steps go first, so that steps_.back() in JoinTyping is the newest step done.
    steps_.resize(done_);
    if (kind == Kind::typing && JoinTyping(change)) return;
    TextChange back = Reversed(change);
    steps_.push_back({std::move(change), std::move(back), kind});
    done_ = steps_.size();
    joinable_ = kind == Kind::typing;
}

// A character typed right after the last one typed joins its step, as does a character deleted
// right before the last one deleted; a line break ends the step.
bool TextHistory::JoinTyping(const TextChange& change) {
    if (!joinable_ || steps_.empty()) return false;
    Step& last = steps_.back();
    if (last.kind != Kind::typing) return false;
    TextChange& done = last.change;
    // done.inserted is not empty when done.removed is, since Record drops empty changes; back()
    // relies on that.
    const bool typedOn = change.removed.empty() && change.inserted.size() == 1 &&
                         done.removed.empty() && !IsLineBreak(change.inserted[0]) &&
                         !IsLineBreak(done.inserted.back()) &&
                         change.at == done.at + done.inserted.size();
    // Deleting "c" at 2 and then "b" at 1 makes one step, "bc" removed at 1.
    const bool deletedBack = change.inserted.empty() && change.removed.size() == 1 &&
                             done.inserted.empty() && !IsLineBreak(change.removed[0]) &&
                             change.at + 1 == done.at;
    if (typedOn) {
        done.inserted += change.inserted;
    } else if (deletedBack) {
        done.at = change.at;
        done.removed = change.removed + done.removed;
    } else {
        return false;
    }
    last.back = Reversed(done);
    return true;
}

const TextChange* TextHistory::Undo() {
    if (!CanUndo()) return nullptr;
    // Typing after an undo starts a step of its own.
    joinable_ = false;
    // Points into steps_, so it holds only until the next Record or Clear.
    return &steps_[--done_].back;
}

const TextChange* TextHistory::Redo() {
    if (!CanRedo()) return nullptr;
    joinable_ = false;
    return &steps_[done_++].change;
}

void TextHistory::Clear() {
    steps_.clear();
    done_ = 0;
    joinable_ = false;
}

}  // namespace tovalune
