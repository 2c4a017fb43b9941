#include "core/reclist/sjis_text_cleaner.h"

#include <utility>

#include "core/reclist/list_cleanup.h"
#include "core/text/line_splitter.h"

namespace tovalune {

// For processors without SSE2: the list's lines cut out by the reading rules and each cleaned by
// CleanLine, as ListCleaner does for any list.
class SjisTextCleaner::Scanner {
  public:
    explicit Scanner(std::function<void(std::string_view)> write)
        : cleaner_(TextEncoding::shiftJis, std::string(), std::move(write)),
          splitter_([this](std::string_view line) { cleaner_.Line(line); }) {}

    bool Feed(std::string_view piece) {
        if (!ended_) ended_ = !splitter_.Feed(piece);
        return !ended_;
    }

    void Finish() {
        splitter_.Finish();
        cleaner_.Finish();
    }

  private:
    ListCleaner cleaner_;  // a Shift-JIS line is never refused, so it names no file
    LineSplitter splitter_;
    bool ended_ = false;
};

SjisTextCleaner::SjisTextCleaner(std::function<void(std::string_view)> write)
    : scanner_(std::make_unique<Scanner>(std::move(write))) {}

SjisTextCleaner::~SjisTextCleaner() = default;

bool SjisTextCleaner::Feed(std::string_view piece) { return scanner_->Feed(piece); }

void SjisTextCleaner::Finish() { scanner_->Finish(); }

}  // namespace tovalune
