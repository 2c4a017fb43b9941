#pragma once
// A one-line text field holding Shift-JIS text.

#include <string>
#include <string_view>
#include <utility>

#include "core/text/sjis_string.h"
#include "ui/forms/control.h"

namespace tovalune {

class TEdit : public TControl {
  public:
    TEdit(TControl* parent, const char* name);

    // The caption that names this field in an error message about its text: "prefix 前" gives
    // "（「prefix 前」の欄）" (see FieldPlace).
    void SetPlaceName(std::string caption) { place_ = std::move(caption); }

    // The text as typed. Throws UnencodableCharError, naming the place, for a character
    // without a Shift-JIS form.
    SjisString Text() const;
    void SetText(std::string_view bytes);

  private:
    std::string place_;
};

}  // namespace tovalune
