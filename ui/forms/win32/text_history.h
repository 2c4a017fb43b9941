#pragma once
// The editor's undo history: each step is the part of the text that changed, so that a step of a
// long list costs what changed rather than the whole text.

#include <cstddef>
#include <string>
#include <vector>

namespace tovalune {

// At at, removed was replaced by inserted.
struct TextChange {
    std::size_t at = 0;
    std::wstring removed;
    std::wstring inserted;
};

// The change that turns before into after: the part between what they start and end with alike.
TextChange ChangeBetween(const std::wstring& before, const std::wstring& after);

// Replaces what change removed, at its place in text, by what it inserted.
void ApplyChange(std::wstring& text, const TextChange& change);
// The change that takes change back.
TextChange Reversed(const TextChange& change);

class TextHistory {
  public:
    enum class Kind {
        typing,   // a step the user typed: letters typed on, or deleted backwards, join into one
        command,  // a step of its own (a clean-up of the whole list)
    };

    // Adds the change from before to after as the newest step; the steps undone are gone. No
    // change adds nothing.
    void Record(const std::wstring& before, const std::wstring& after, Kind kind);

    bool CanUndo() const { return done_ > 0; }
    bool CanRedo() const { return done_ < steps_.size(); }
    // The change that takes back the newest step done, which is undone from then on; null when
    // there is none.
    const TextChange* Undo();
    // The change that does again the step undone last; null when there is none.
    const TextChange* Redo();
    void Clear();

  private:
    struct Step {
        TextChange change;  // as done
        TextChange back;    // as undone
        Kind kind;
    };
    bool JoinTyping(const TextChange& change);

    std::vector<Step> steps_;
    std::size_t done_ = 0;
    bool joinable_ = false;
};

}  // namespace tovalune
