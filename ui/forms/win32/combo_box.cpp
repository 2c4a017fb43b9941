#include "ui/forms/combo_box.h"

// windows.h first: the other system headers need its types.
#include <windows.h>

#include <commctrl.h>

#include "ui/forms/win32/native.h"

namespace tovalune {
namespace {

constexpr int kDropDownHeight = 240;  // the open list, at 96 DPI

struct ComboNative : TNative {
    explicit ComboNative(TControl* c) : control(c) {}
    // A drop-down list makes its closed height from its font, which does not scale as the bounds
    // do (28 pixels at 144 DPI for 20 at 96): its field is set to what the bounds leave inside the
    // frame, again after a font change (a new DPI). Corrected by the height it came out as: the
    // field's height reported is not always the one set (wine's differs by its padding).
    void Placed() override {
        const int wanted = Scale(*control, height);
        LRESULT field = ::SendMessageW(hwnd, CB_GETITEMHEIGHT, static_cast<WPARAM>(-1), 0);
        for (int attempt = 0; attempt < 3 && field != CB_ERR; ++attempt) {
            RECT now;
            if (!::GetWindowRect(hwnd, &now)) return;
            const int off = static_cast<int>(now.bottom - now.top) - wanted;
            if (off == 0 || field - off <= 0) return;
            field -= off;
            ::SendMessageW(hwnd, CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), field);
        }
    }
    TControl* control;
};

}  // namespace

TComboBox::TComboBox(TControl* parent, const char* name)
    : TControl(parent, name, std::make_unique<ComboNative>(this)) {
    Native().extraHeight = kDropDownHeight;
    Native().hwnd =
        CreateControlWindow(this, parent, WC_COMBOBOXW, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP);
}

void TComboBox::AddSjisItem(std::string_view sjis) {
    const std::wstring item = WideFromSjis(sjis);
    ::SendMessageW(WindowOf(*this), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.c_str()));
}

int TComboBox::IndexOfSjisItem(std::string_view sjis) const {
    // CB_FINDSTRINGEXACT ignores case; the items are compared as they are.
    const std::wstring wanted = WideFromSjis(sjis);
    HWND hwnd = WindowOf(*this);
    const auto count = static_cast<int>(::SendMessageW(hwnd, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        const auto length = ::SendMessageW(hwnd, CB_GETLBTEXTLEN, static_cast<WPARAM>(i), 0);
        if (length < 0 || static_cast<std::size_t>(length) != wanted.size()) continue;
        std::wstring item(static_cast<std::size_t>(length) + 1, L'\0');
        ::SendMessageW(hwnd, CB_GETLBTEXT, static_cast<WPARAM>(i),
                       reinterpret_cast<LPARAM>(item.data()));
        item.resize(static_cast<std::size_t>(length));
        if (item == wanted) return i;
    }
    return -1;
}

int TComboBox::ItemIndex() const {
    return static_cast<int>(::SendMessageW(WindowOf(*this), CB_GETCURSEL, 0, 0));
}

void TComboBox::SetItemIndex(int index) {
    ::SendMessageW(WindowOf(*this), CB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

SjisString TComboBox::Text() const { return SjisFromWide(WindowText(WindowOf(*this)), Name()); }

}  // namespace tovalune
